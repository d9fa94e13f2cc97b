#pragma once

#include <memory>
#include <string>

#include "engine/async/WorkerPool.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/text/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/SocialLogin.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/notifications/LocalNotificationsManager.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/PlayerServices.h"

// A menu-like setting: a temporary save, an interface root, no menu screens of other issues, and the
// remote configuration answering from in-code defaults with fuel enabled.
class MenuTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Tweens::Install();
        ServicosDoMenu::Reset();
        RemoteConfig(true);
        root_ = &engine::GameObject::Create("Root").AddComponent<engine::ui::Root>();
    }
    void TearDown() override {
        ServicosDoMenu::Reset();
        ServicosDoRetorno::Reset();
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
        SaveFolderTest::TearDown();
        // What the menu's sign-in and notification objects start lives for the process; a test's ends here.
        Zendrel::LocalNotifications::LocalNotificationsManager::ResetInstanceForTests();
        SocialLogin::ResetForTests();
        if (Zendrel::Analytics::AnalyticsManager::InstanceExists()) {
            engine::WorkerPool::Shutdown();  // its count writes first
            Zendrel::Analytics::AnalyticsManager::ResetInstanceForTests();
        }
        services::PlayerServices::Reset();
    }

    static void RemoteConfig(bool staminaEnabled) {
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        Zendrel::RemoteConfig::RemoteConfigValues valores;
        valores["stamina_enabled"] = staminaEnabled;
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(
            std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>(std::move(valores)));
    }

    // The device clock's local time.
    void SetLocalNow(const engine::DateTime& local) { clock_->SetUtcTicks(local.Ticks()); }
    engine::DateTime LocalNow() const { return engine::DateTime::Now(); }

    SaveGame& Save() { return SaveGame::Instance(); }

    // Frames of `dt` until `seconds` have passed.
    void Seconds(double seconds, double dt = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            Frame(dt);
    }

    engine::GameObject& Object(const std::string& name, bool active = true,
                               engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, active, parent ? parent : &root_->transform());
    }

    engine::ui::Root* root_ = nullptr;
};

/*
 * Reads the notifications settings record and starts the module from it. RegisterLoadHooks queues
 * Initialize, which starts InitializeAsync and doesn't wait for it; that coroutine loads the
 * record through TryLoad and, unless the record turns the start off, sets up the behaviour and the
 * manager. Both loaders pass through Validate, so the settings they hand out have had their title
 * filled in.
 */
#include "sdk/notifications/LocalNotificationsSettings.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/notifications/LocalNotificationsBehaviour.h"
#include "sdk/notifications/LocalNotificationsManager.h"

namespace Zendrel::LocalNotifications {

// The error_code overload keeps a file system failure from throwing: a path that can't be examined
// counts as no record, just like a missing file or a folder of that name.
std::optional<LocalNotificationsSettings> LocalNotificationsSettings::TryLoad() {
    const auto path = engine::Settings::PathOf(kName);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    LocalNotificationsSettings settings = engine::Settings::Load<LocalNotificationsSettings>(kName);
    settings.Validate();
    return settings;
}

LocalNotificationsSettings LocalNotificationsSettings::LoadOrDefaults() {
    if (auto settings = TryLoad()) return *settings;
    LocalNotificationsSettings defaults;
    defaults.Validate();
    return defaults;
}

// An absent title and an empty one are treated alike; any other title is kept, so a second call
// changes nothing.
void LocalNotificationsSettings::Validate() {
    if (!GenericNotificationTitle || GenericNotificationTitle->empty())
        GenericNotificationTitle = engine::Application::productName();
}

// Nobody awaits the start, so the quit token is what ends it when the game closes early.
void LocalNotificationsSettings::Initialize() {
    Core::TaskExtensions::Forget(InitializeAsync(Core::ApplicationUtils::QuitCancellationToken()));
}

engine::Task<> LocalNotificationsSettings::InitializeAsync(engine::CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    // Read here, not on a worker: the record is a small local file, and a worker's finish time varies from
    // run to run, which would move the start's channel and permission calls to other frames.
    const std::optional<LocalNotificationsSettings> settings = TryLoad();
    // Stops only for a record that says so; with no record the start goes on, matching the field's
    // default of true.
    if (settings && !settings->InitializeOnLoad) co_return;
    LocalNotificationsBehaviour::EnsureInstanceExists();
    co_await engine::Yield();
    // Checked again because the quit may have come during the yield, and the manager must not be
    // created after that.
    cancellationToken.ThrowIfCancellationRequested();
    auto& manager = LocalNotificationsManager::Instance();
    // No record counts as the defaults, which ask.
    if (!settings || settings->RequestAndroidNotificationPermissionOnAppStart)
        manager.RequestNotificationPermission();
}

void LocalNotificationsSettings::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad,
                                   &LocalNotificationsSettings::Initialize);
}

}  // namespace Zendrel::LocalNotifications

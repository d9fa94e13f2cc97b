#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Root.h"
#include "engine/ui/doc/UIDocument.h"
#include "game/ads/CrossPromoButton.h"
#include "game/ui/BackAndroid.h"
#include "sdk/crosspromo/CrossPromoController.h"

namespace {

using engine::GameObject;

// The menu's root with its back key, the panel under a root of its own, and the button between them, as the
// menu builds them.
class CrossPromoButtonTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& menuGo = GameObject::Create("Menu");
        menu_ = &menuGo.AddComponent<engine::ui::Root>();
        GameObject::Create("BackAndroid", true, &menuGo.transform()).AddComponent<BackAndroid>();
        auto& panelRootGo = GameObject::Create("CrossPromo");
        panelRoot_ = &panelRootGo.AddComponent<engine::ui::Root>();
        auto& panelGo = GameObject::Create("Painel", true, &panelRootGo.transform());
        auto& document = panelGo.AddComponent<engine::ui::doc::UIDocument>();
        document.setEnabled(false);
        panel_ = &panelGo.AddComponent<Zendrel::CrossPromo::CrossPromoController>();
        panel_->SetupOnStart = false;
        panel_->_uiDocument = &document;
        lock_ = &GameObject::Create("Trava", false, &menuGo.transform());
        holder_ = &GameObject::Create("CrossPromo", false, &menuGo.transform());
        auto& button = holder_->AddComponent<CrossPromoButton>();
        button._crossPromoController = panel_;
        button._trava = lock_;
        holder_->SetActive(true);
        Frame();
    }

    engine::ui::Root* menu_ = nullptr;
    engine::ui::Root* panelRoot_ = nullptr;
    Zendrel::CrossPromo::CrossPromoController* panel_ = nullptr;
    GameObject* lock_ = nullptr;
    GameObject* holder_ = nullptr;
};

TEST_F(CrossPromoButtonTest, TheMenuTakesNoTouchesWhileThePanelIsOpenAndGetsThemBackAFrameAfterItCloses) {
    panel_->OnPanelOpenedEvent.Invoke();
    EXPECT_FALSE(menu_->touchesEnabled());
    EXPECT_TRUE(panelRoot_->touchesEnabled());
    EXPECT_TRUE(lock_->activeSelf());
    // The back key is the panel's while it is open, not the menu's quit question.
    EXPECT_EQ(BackAndroid::Instance->listenerCount(), 1u);

    panel_->OnPanelClosedEvent.Invoke();
    EXPECT_EQ(BackAndroid::Instance->listenerCount(), 0u);
    // The tap that closed the panel must not land on the menu.
    EXPECT_FALSE(menu_->touchesEnabled());
    EXPECT_TRUE(lock_->activeSelf());
    Frame();
    EXPECT_TRUE(menu_->touchesEnabled());
    EXPECT_FALSE(lock_->activeSelf());
}

TEST_F(CrossPromoButtonTest, AGoneButtonNoLongerListens) {
    GameObject::DestroyImmediate(*holder_);
    panel_->OnPanelOpenedEvent.Invoke();
    EXPECT_TRUE(menu_->touchesEnabled());
    EXPECT_FALSE(lock_->activeSelf());
    EXPECT_EQ(BackAndroid::Instance->listenerCount(), 0u);
}

}  // namespace

#include "engine/ui/Canvas.h"
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A services panel on its own canvas: a backdrop over the whole screen, a dialog in the middle and an OK
// button in the dialog's bottom-right corner.
class CanvasTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &GameObject::Create("Consent").AddComponent<Canvas>();
        canvas->setSortingOrder(10);
        backdrop = &Element("Fundo", canvas->transform());
        backdrop->Stretch();
        backdrop->gameObject().AddComponent<TapArea>();
        dialog = &Element("Dialogo", backdrop->transform());
        dialog->setSizeDelta({800, 600});
        ok = &Element("Ok", dialog->transform());
        ok->setAnchors({1, 0}, {1, 0});
        ok->setPivot({1, 0});
        ok->setAnchoredPosition({-20, 20});
        ok->setSizeDelta({200, 80});
        ok->gameObject().AddComponent<TapArea>();
        ok->gameObject().AddComponent<EventTrigger>().onClick.Add([this] { ++okClicks; });
    }
    RectTransform& Element(const char* name, Transform& parent) {
        auto& go = GameObject::Create(name, true, &parent);
        go.AddComponent<Image>();
        return go.AddComponent<RectTransform>();
    }
    Canvas* canvas = nullptr;
    RectTransform* backdrop = nullptr;
    RectTransform* dialog = nullptr;
    RectTransform* ok = nullptr;
    int okClicks = 0;
};

TEST_F(CanvasTest, RectsChainFromTheCanvas) {
    EXPECT_EQ(canvas->size(), Vector2(1536, 2048));
    EXPECT_EQ(backdrop->WorldRect(), Rect(-768, -1024, 1536, 2048));
    EXPECT_EQ(ok->WorldRect(), Rect(400 - 20 - 200, -300 + 20, 200, 80));
    // The canvas follows the screen.
    Screen::SetSize(768, 2048);
    EXPECT_EQ(canvas->size(), Vector2(1536, 4096));
    EXPECT_EQ(ok->WorldRect(), Rect(180, -280, 200, 80));
}

TEST_F(CanvasTest, CanvasAboveTheInterfaceBlocksItAndTakesItsOwnTaps) {
    int play = 0;
    AddButton("Jogar", 0, 0, 50, &play);
    EXPECT_FALSE(UiDriver::Click("Root/Jogar"));
    EXPECT_TRUE(UiDriver::Click("Consent/Fundo/Dialogo/Ok"));
    EXPECT_EQ(okClicks, 1);

    // Faded out and letting taps through, the panel no longer stands in the way.
    auto& group = backdrop->gameObject().AddComponent<CanvasGroup>();
    group.setAlpha(0.0f);
    EXPECT_FALSE(UiDriver::IsShown("Consent/Fundo/Dialogo/Ok"));
    EXPECT_FALSE(UiDriver::Click("Consent/Fundo/Dialogo/Ok"));
    group.blocksRaycasts = false;
    EXPECT_TRUE(UiDriver::Click("Root/Jogar"));
    EXPECT_EQ(play, 1);
}

TEST_F(CanvasTest, RectMaskClipsTapsWithItsPadding) {
    auto& mask = dialog->gameObject().AddComponent<RectMask>();
    EXPECT_TRUE(UiDriver::CanTap("Consent/Fundo/Dialogo/Ok"));
    mask.padding = Vector4(0, 150, 0, 0);  // the bottom 150 units are cut away, the button with them
    std::string why;
    EXPECT_FALSE(UiDriver::CanTap("Consent/Fundo/Dialogo/Ok", &why));
    EXPECT_EQ(why, "not shown (alpha zero or clipped)");
    EXPECT_EQ(EventSystem::HitTest(Root::VirtualToScreen({280, -260})).object, &backdrop->gameObject());
}

}  // namespace

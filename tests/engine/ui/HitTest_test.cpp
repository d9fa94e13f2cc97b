/*
 * Checks which object a tap reaches and when a touch counts as a click or a drag. Some tests ask
 * EventSystem for the object under a point or have UiDriver click by path; others feed touch
 * phases through frames, and the callbacks' counters and logs show who received them. The driver
 * is expected to refuse a click that a finger at the same place could not make, so several tests
 * try both routes. DragThreshold builds on the HitTest fixture and records one card's events in
 * order.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {

class HitTest : public UiTest {
  protected:
    // A full-screen tap area at depth 5, as a modal dialog's backdrop.
    Sprite& AddOverlay(Transform* parent = nullptr) {
        return AddSprite("Overlay", 0.0f, 0.0f, 1536.0f, 2048.0f, 5, parent);
    }
    // The two phases get a frame each, so the press has been processed before the lift arrives.
    void Tap(float x, float y) {
        Touch(TouchPhase::Began, x, y);
        Frame();
        Touch(TouchPhase::Ended, x, y);
        Frame();
    }
};

TEST_F(HitTest, OverlayBlocksButtonUntilItIsLiftedAbove) {
    int clicks = 0;
    Button& play = AddButton("Jogar", 0.0f, 0.0f, 1, &clicks);
    Sprite& overlay = AddOverlay();

    // The driver honours what covers the target: the overlay at depth 5 lies over the button at
    // depth 1, just as it does for the real touch that follows.
    EXPECT_FALSE(UiDriver::Click("Root/Jogar"));
    Tap(0.0f, 0.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::HitTest(Pixel(0, 0)).object, &overlay.gameObject());

    // Lifted above the backdrop, the control takes the taps while everything else stays blocked.
    play.GetComponent<Sprite>()->setDepth(10);
    EXPECT_TRUE(UiDriver::Click("Root/Jogar"));
    Tap(0.0f, 0.0f);
    // One click came from the driver and one from the touch.
    EXPECT_EQ(clicks, 2);
    // The button is 200 wide and centred on the origin, so it ends at x = 100. A point at 300
    // misses it and still meets the overlay.
    EXPECT_EQ(EventSystem::HitTest(Pixel(300, 0)).object, &overlay.gameObject());

    // Gone, the backdrop blocks nothing.
    play.GetComponent<Sprite>()->setDepth(1);
    overlay.gameObject().SetActive(false);
    EXPECT_TRUE(UiDriver::Click("/Root/Jogar"));
    EXPECT_EQ(clicks, 3);
}

TEST_F(HitTest, PanelDepthComesBeforeWidgetDepthThenHierarchy) {
    int low = 0, high = 0;
    auto& lowPanel = Object("LowPanel");
    lowPanel.AddComponent<Panel>().setDepth(1);
    auto& highPanel = Object("HighPanel");
    highPanel.AddComponent<Panel>().setDepth(2);
    AddButton("Deep", 0, 0, 100, &low, &lowPanel.transform());
    AddButton("Shallow", 0, 0, 0, &high, &highPanel.transform());
    // Depth 0 in the panel at depth 2 beats depth 100 in the panel at depth 1: widget depths are
    // compared after the panels have been ranked.
    EXPECT_EQ(EventSystem::HitTest(Pixel(0, 0)).object->name(), "Shallow");

    // Same panel and depth: the later sibling is drawn last, on top.
    int first = 0, second = 0;
    AddButton("First", 500, 500, 3, &first);
    AddButton("Second", 500, 500, 3, &second);
    EXPECT_EQ(EventSystem::HitTest(Pixel(500, 500)).object->name(), "Second");
    // Both buttons share one spot, so First is covered at its centre and its click is refused.
    EXPECT_FALSE(UiDriver::Click("Root/First"));
    EXPECT_TRUE(UiDriver::Click("Root/Second"));
}

TEST_F(HitTest, ClickIsRefusedWhenTheTargetCannotReallyBeTapped) {
    // One way of making the button untappable; spoil gets the button and its panel and changes one
    // of them.
    struct Case {
        const char* name;
        std::function<void(Button&, Panel&)> spoil;
    };
    const Case cases[] = {
        {"inactive parent", [](Button&, Panel& p) { p.gameObject().SetActive(false); }},
        {"inactive self", [](Button& b, Panel&) { b.gameObject().SetActive(false); }},
        {"button disabled", [](Button& b, Panel&) { b.setIsEnabled(false); }},
        {"tap area disabled", [](Button& b, Panel&) { b.GetComponent<TapArea>()->setEnabled(false); }},
        {"panel alpha zero", [](Button&, Panel& p) { p.setAlpha(0.0f); }},
        {"widget alpha zero", [](Button& b, Panel&) { b.GetComponent<Sprite>()->setAlpha(0.0f); }},
        {"clipped away",
         [](Button&, Panel& p) {
             p.setClipping(Clipping::SoftClip);
             // The region is 100 units a side and placed around (600, 600), while the button
             // reaches just 100 units sideways and 50 up from the origin, so nothing of it remains
             // inside.
             p.setClipRegion({600.0f, 600.0f}, {100.0f, 100.0f});
         }},
        {"no tap area",
         [this](Button& b, Panel&) {
             GameObject::Destroy(*b.GetComponent<TapArea>());
             // The frame lets the removal take effect before the click is tried.
             Frame();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& host = Object("Menu");
        auto& panel = host.AddComponent<Panel>();
        int clicks = 0;
        Button& b = AddButton("Jogar", 0, 0, 1, &clicks, &host.transform());
        // Proves the button could be tapped before the case spoils it; otherwise the refusal below
        // might have another cause.
        EXPECT_TRUE(UiDriver::CanTap("Root/Menu/Jogar"));
        c.spoil(b, panel);
        EXPECT_FALSE(UiDriver::Click("Root/Menu/Jogar"));
        EXPECT_EQ(clicks, 0);
        // The path must lead to the next round's button, so the old tree goes at once. It also
        // goes before clicks leaves scope, because the button was given that counter's address.
        GameObject::DestroyImmediate(host);
    }
    EXPECT_FALSE(UiDriver::Click("Root/Nowhere"));
}

TEST_F(HitTest, ClickOnAContainerGoesToTheChildUnderItsCentre) {
    auto& card = Object("Card");
    card.AddComponent<Widget>().setSize(400, 400);
    std::vector<std::string> got;
    auto& icon = AddSprite("Icon", 0, 0, 100, 100, 2, &card.transform());
    icon.gameObject().AddComponent<EventTrigger>().onClick.Add([&] { got.push_back("Icon"); });
    // The card has no tap area of its own. Its centre is covered by the icon, and a hit on a
    // descendant counts as a click on the card.
    EXPECT_TRUE(UiDriver::Click("Root/Card"));
    EXPECT_EQ(got, std::vector<std::string>{"Icon"});
}

TEST_F(HitTest, CanvasGroupLetsTapsThroughOrSwallowsThem) {
    int clicks = 0;
    AddButton("Jogar", 0, 0, 1, &clicks);
    auto& overlay = AddOverlay();
    auto& group = overlay.gameObject().AddComponent<CanvasGroup>();
    int overlayClicks = 0;
    overlay.gameObject().AddComponent<EventTrigger>().onClick.Add([&] { ++overlayClicks; });

    // With blocksRaycasts off, the overlay is passed over although it has the higher depth, and
    // the button below gets the tap.
    group.blocksRaycasts = false;
    EXPECT_TRUE(UiDriver::Click("Root/Jogar"));
    EXPECT_EQ(clicks, 1);

    group.blocksRaycasts = true;
    // Not interactable but still blocking: the tap stops at the overlay, whose own click handler
    // stays silent too, so both counters keep their values.
    group.interactable = false;
    EXPECT_FALSE(UiDriver::Click("Root/Jogar"));
    Tap(0.0f, 0.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overlayClicks, 0);
}

TEST_F(HitTest, TurnedTapAreaIsHitInsideItsBoxOnly) {
    int clicks = 0;
    Button& b = AddButton("Dial", 0, 0, 1, &clicks);
    // The default 200x100 becomes a square. Turned by 45 degrees, its corners lie 141 units from
    // the centre. In the box's own axes (0, 130) becomes about (92, 92), within the half size of
    // 100, while (90, 90) lands 127 units along one axis and misses.
    b.GetComponent<Sprite>()->setSize(200, 200);
    b.transform().setLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(EventSystem::HitTest(Pixel(0, 130)));   // inside the diamond
    EXPECT_FALSE(EventSystem::HitTest(Pixel(90, 90)));  // inside the bounding box, outside the diamond
}

// Touches through engine::Input: a move within the threshold is still a click, a longer one is a drag.
class DragThreshold : public HitTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the card is added to the scene it prepares.
        HitTest::SetUp();
        auto& s = AddSprite("Card", 0, 0, 300, 300, 1);
        auto& trigger = s.gameObject().AddComponent<EventTrigger>();
        trigger.onClick.Add([this] { log.push_back("click"); });
        trigger.onPress.Add([this] { log.push_back("press"); });
        trigger.onRelease.Add([this] { log.push_back("release"); });
        trigger.onDragStart.Add([this] { log.push_back("dragStart"); });
        // Movement is summed instead of logged, so the expected logs don't depend on how many
        // frames a drag takes.
        trigger.onDrag.Add([this] { dragged += EventSystem::currentDelta(); });
        trigger.onDragEnd.Add([this] { log.push_back("dragEnd"); });
    }
    // Moves in two steps, half way and then the full distance, with a frame after each phase, and
    // lifts where the second step ended.
    void Gesture(float dx) {
        Touch(TouchPhase::Began, 0, 0);
        Frame();
        Touch(TouchPhase::Moved, dx * 0.5f, 0);
        Frame();
        Touch(TouchPhase::Moved, dx, 0);
        Frame();
        Touch(TouchPhase::Ended, dx, 0);
        Frame();
    }
    std::vector<std::string> log;
    Vector2 dragged;
};

TEST_F(DragThreshold, SmallMoveIsAClick) {
    Gesture(EventSystem::kDefaultDragThreshold * 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_FALSE(EventSystem::isDragging());
}

TEST_F(DragThreshold, LongMoveIsADragWithTheWholeDistance) {
    Touch(TouchPhase::Began, 0, 0);
    Frame();
    Touch(TouchPhase::Moved, 60, 0);
    Frame();
    EXPECT_TRUE(EventSystem::isDragging());
    Touch(TouchPhase::Ended, 60, 0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"press", "dragStart", "dragEnd", "release"}));
    // The touch jumped 60 units in one move, and the sum is the full 60: the distance needed to
    // cross the threshold is part of the drag, not lost.
    EXPECT_NEAR(dragged.x, 60.0f, 1e-3f);
    EXPECT_FALSE(EventSystem::isDragging());
}

TEST_F(DragThreshold, ReleaseAwayFromThePressedObjectIsNoClick) {
    Touch(TouchPhase::Began, 0, 0);
    Frame();
    Touch(TouchPhase::Moved, 0, 15);  // within the threshold...
    Frame();
    Touch(TouchPhase::Ended, 0, 15);
    Frame();
    EXPECT_EQ(log.back(), "click");
    log.clear();
    // With the threshold at 1000, a move of 600 starts no drag. The card reaches 150 units from
    // its centre, so the lift falls outside it and the press ends without a click.
    EventSystem::setDragThreshold(1000.0f);  // ...and now a lift far away without a drag
    Touch(TouchPhase::Began, 0, 0);
    Frame();
    Touch(TouchPhase::Moved, 600, 0);
    Frame();
    Touch(TouchPhase::Ended, 600, 0);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
}

}  // namespace

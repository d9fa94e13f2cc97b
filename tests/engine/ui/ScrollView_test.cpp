/*
 * Drives a scroll view with injected touches and UiDriver drags, then reads the content's local y
 * to see where it came to rest. Build makes the list and hooks up the two event counters, so each
 * test calls it before using panel or sv. Positive y moves the list up: ten items are 1000 tall in
 * a region of 400, which leaves y a resting range of 0 to 600.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UiDriver.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A vertical list: a 400 x 400 clipped region at the origin, items of 400 x 100 from the region's top down.
class ScrollTest : public UiTest {
  protected:
    void Build(int items) {
        auto& go = Object("List");
        panel = &go.AddComponent<Panel>();
        panel->setClipping(Clipping::SoftClip);
        panel->setClipRegion({0, 0}, {400, 400});
        panel->setClipSoftness({0, 0});
        sv = &go.AddComponent<ScrollView>();
        sv->movement = Movement::Vertical;
        sv->onDragFinished.Add([this] { ++dragFinished; });
        sv->onStoppedMoving.Add([this] { ++stopped; });
        for (int i = 0; i < items; ++i) {
            // Item i is centred at 150 - 100 * i, so Item0 spans 100 to 200 and touches the
            // region's top edge at 200.
            AddSprite("Item" + std::to_string(i), 0, 150.0f - 100.0f * static_cast<float>(i), 400, 100, 1,
                      &go.transform());
        }
    }
    float y() const { return sv->transform().localPosition().y; }
    void Settle() { Frames(180); }

    Panel* panel = nullptr;
    ScrollView* sv = nullptr;
    int dragFinished = 0;
    int stopped = 0;
};

TEST_F(ScrollTest, ContentDraggedBeyondTheEdgeSpringsBack) {
    Build(10);
    ASSERT_TRUE(UiDriver::Drag("Root/List/Item1", {0, -300}));  // pulls the top of the list down into view
    EXPECT_NEAR(y(), -300.0f, 1e-3f);
    EXPECT_EQ(dragFinished, 1);
    auto* spring = sv->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->enabled());
    // The visible region stays put while the content moves.
    EXPECT_NEAR(panel->worldClipRect().center().y, 0.0f, 1e-3f);

    Frame();
    const float afterOne = y();
    // One frame may cover only part of the way: neither a standstill at -300 nor a jump to 0.
    EXPECT_GT(afterOne, -300.0f);
    EXPECT_LT(afterOne, 0.0f);
    Settle();
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(sv->ConstrainOffset(), Vector3::zero);
    EXPECT_EQ(stopped, 1);

    // Dragged past the bottom end it comes back to show the last item at the bottom.
    ASSERT_TRUE(UiDriver::Drag("Root/List/Item2", {0, 900}));
    Settle();
    // Item9 is centred at -750, so y = 600 puts it at -150, spanning -200 to -100 on the region's
    // lower edge.
    EXPECT_NEAR(y(), 600.0f, 1e-3f);
}

TEST_F(ScrollTest, MomentumGlidesOnUnscaledTimeAndDecays) {
    Build(10);
    // Without the limit no spring pulls the content back, so the movement after release is
    // momentum alone.
    sv->restrictWithinPanel = false;
    Time::setTimeScale(0.0f);  // a paused game still scrolls its menus
    Touch(TouchPhase::Began, 0, 50);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Touch(TouchPhase::Moved, 0, 50.0f + 30.0f * static_cast<float>(i));
        Frame();
    }
    Touch(TouchPhase::Ended, 0, 200);
    Frame();
    EXPECT_EQ(dragFinished, 1);
    const float released = y();
    EXPECT_GT(sv->currentMomentum().y, 0.0f);

    // Infinity lets the first step pass the comparison with the step before it.
    float last = released, lastStep = Mathf::Infinity;
    int frames = 0;
    // The cap of 600 turns momentum that never dies into a failed check instead of an endless
    // loop.
    while (sv->currentMomentum().sqrMagnitude() > 0.0f && frames < 600) {
        Frame();
        const float step = y() - last;
        EXPECT_GT(step, 0.0f);
        EXPECT_LT(step, lastStep);  // each frame glides less than the one before
        lastStep = step;
        last = y();
        ++frames;
    }
    EXPECT_LT(frames, 120);  // stops within two seconds
    EXPECT_GT(y(), released + 50.0f);
    Frame();
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScrollTest, ResetPositionAndDragAmountShowTheEnds) {
    Build(10);
    sv->SetDragAmount(0.0f, 1.0f);
    EXPECT_NEAR(y(), 600.0f, 1e-3f);
    sv->SetDragAmount(0.0f, 0.5f);
    EXPECT_NEAR(y(), 300.0f, 1e-3f);
    // Leftover momentum would carry the list away from the top in the Frame after the reset.
    sv->setCurrentMomentum({0, 500, 0});
    sv->ResetPosition();
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    EXPECT_EQ(sv->currentMomentum(), Vector3::zero);
    Frame();
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
}

TEST_F(ScrollTest, ContentThatFitsDoesNotDragWhenAskedTo) {
    Build(3);
    sv->disableDragIfFits = true;
    EXPECT_FALSE(sv->shouldMove());
    UiDriver::Drag("Root/List/Item0", {0, 200});
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    EXPECT_EQ(dragFinished, 0);
}

TEST_F(ScrollTest, HorizontalViewIgnoresVerticalFingerTravel) {
    Build(10);
    sv->movement = Movement::Horizontal;
    // Items are exactly as wide as the region, so with the limit on, a sideways offset of -80
    // would count as out of bounds.
    sv->restrictWithinPanel = false;
    UiDriver::Drag("Root/List/Item1", {-80, 300});
    EXPECT_NEAR(sv->transform().localPosition().x, -80.0f, 1e-3f);
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
}

}  // namespace

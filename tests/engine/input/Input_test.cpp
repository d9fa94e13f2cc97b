/*
 * Injects touch, mouse and key events and checks what the input state reports frame by frame.
 * Injected events wait in a queue until the next frame, so a test injects, advances a frame and
 * then asks. Where several events for one finger, button or key arrive together, a press and its
 * release are shown in different frames so that neither is lost. Touch and mouse also feed each
 * other: button 0 can produce a touch, and a touch moves the pointer and presses button 0.
 */
#include "engine/input/Input.h"
#include "../core/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public EngineTest {
  protected:
    // The phases of this frame's touches, in order.
    static std::vector<TouchPhase> Phases() {
        // Copies the phases out so that a test can compare number, order and phase of all touches
        // in one check.
        std::vector<TouchPhase> out;
        for (const auto& t : Input::touches())
            out.push_back(t.phase);
        return out;
    }
    using P = TouchPhase;
};

}  // namespace

TEST_F(InputTest, TouchGoesThroughItsPhasesOverFrames) {
    Input::InjectTouch(P::Began, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // applied at the next frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    Frame();
    // No event arrived for the finger, but it is still down, so it stays listed as Stationary.
    EXPECT_EQ(Phases(), std::vector<P>{P::Stationary});
    Input::InjectTouch(P::Moved, {110, 230});
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Moved});
    // The delta is measured from the previous frame's position: 110 - 100 and 230 - 200.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 30));
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Stationary});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);
    Input::InjectTouch(P::Ended, {120, 230});
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    // An ended touch remains listed for the one frame that reports Ended, then disappears.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EventsBetweenTwoFramesAreSpreadSoNoPhaseIsLost) {
    // A quick tap, then a drag, all injected at once.
    Input::InjectTouch(P::Began, {10, 10}, 1);
    Input::InjectTouch(P::Moved, {20, 10}, 1);
    Input::InjectTouch(P::Moved, {30, 10}, 1);
    Input::InjectTouch(P::Ended, {30, 10}, 1);
    Input::InjectTouch(P::Began, {500, 500}, 2);
    Frame();
    // Finger 1's later events are held back because its Began must be visible for a frame. Finger
    // 2's Began was queued after them but is not delayed.
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began, P::Began}));
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Stationary}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));  // both moves, folded into the end
    Frame();
    // With finger 1 gone, finger 2 moves from index 1 to index 0. An index is therefore no lasting
    // identity for a finger; fingerId is.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, BadTouchIndexIsAnErrorNotACrash) {
    // No touch exists, so the call logs an error and returns a Touch whose fingerId is 0. Since 0
    // is also a usable finger id, the returned value alone doesn't reveal the failure.
    Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "GetTouch"));
    Input::InjectTouch(P::Moved, {1, 1}, 9);  // never began: ignored
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MultiTouchOffKeepsTheFirstFinger) {
    Input::setMultiTouchEnabled(false);
    Input::InjectTouch(P::Began, {1, 1}, 0);
    Input::InjectTouch(P::Began, {2, 2}, 1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, QuickTapsCountUp) {
    for (int i = 0; i < 2; ++i) {
        Input::InjectTouch(P::Began, {300, 300});
        Input::InjectTouch(P::Ended, {300, 300});
        // Two frames are needed for each tap, one to show Began and one to show Ended.
        Frames(2);
    }
    // About 2.2 units from the earlier taps, which is still close enough to continue the count:
    // two taps before, this one is the third.
    Input::InjectTouch(P::Began, {302, 301});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 3);
    Input::InjectTouch(P::Ended, {302, 301});
    Frames(60);  // a second later it is a new first tap
    Input::InjectTouch(P::Began, {302, 301});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, MouseDragBecomesTouchZero) {
    Input::InjectMouse(0, true, {50, 60});
    Input::InjectMouseMove({80, 60});  // waits a frame behind the press
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The release carries its own position, so the Ended touch and the pointer both land on (90,
    // 70) without a separate move event.
    Input::InjectMouse(0, false, {90, 70});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(90, 70));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(90, 70, 0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Moving without a button held moves only the pointer; other buttons never touch.
    Input::InjectMouseMove({5, 5});
    Input::InjectMouse(1, true, {5, 5});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Mouse buttons can also be read as key codes, and both views must agree.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
}

TEST_F(InputTest, MouseMakesNoTouchesWhenTurnedOff) {
    Input::setTouchesFromMouse(false);
    Input::InjectMouse(0, true, {50, 60});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The setting stops only the touches; the button itself is still reported.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TouchZeroDrivesTheMouse) {
    Input::InjectTouch(P::Began, {40, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 40, 0));
    Input::InjectTouch(P::Ended, {40, 40});
    // The finger now counts as Ended and stays listed for this frame, so the count below is 1
    // rather than 0.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 1);  // no second touch made from the simulated mouse
}

TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    Input::InjectKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // GetKeyDown reports only the frame of the change, whereas GetKey holds for as long as the key
    // is down.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::InjectKey(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, EscapeIsTheBackKeyAndAPressBetweenFramesIsSeenWhole) {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    Input::InjectKey(KeyCode::A, true);
    // This frame shows Escape's press alone; its release, queued at the same time, is put off to
    // the next frame.
    Frame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));  // another key is not held back
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, OutOfRangeCodesAreRefused) {
    Input::InjectKey(static_cast<KeyCode>(9999), true);
    Input::InjectMouse(7, true, {0, 0});
    Frame();
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-3)));
    EXPECT_FALSE(Input::GetMouseButton(7));
    // Two bad injections and two warnings, so the three out-of-range queries above answer false
    // without adding a warning.
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2u);
}

TEST(KeyCodeTest, NamesRoundTrip) {
    for (const char* name : {"Escape", "Space", "Return", "A", "Z", "Alpha0", "Alpha9", "F1", "F12",
                             "UpArrow", "Backspace", "Tab", "X"}) {
        KeyCode k = KeyCodeFromName(name);
        EXPECT_NE(k, KeyCode::None) << name;
        EXPECT_STREQ(KeyCodeName(k), name);
    }
    // Names are matched with regard to case, and a name that isn't found gives None.
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::None);
    EXPECT_EQ(KeyCodeFromName(""), KeyCode::None);
    EXPECT_STREQ(KeyCodeName(static_cast<KeyCode>(-1)), "None");
}

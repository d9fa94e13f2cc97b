/*
 * Drives an Animator frame by frame through small hand-built controllers and checks which state it
 * is in, how far its clip has run, which clip events arrived and what was logged. The fixture puts
 * the Animator on an object beside a behaviour that counts or reacts to those events, so clip
 * events travel from controller to animator to a method found by name. Tests set parameters or
 * call Play, step time with Frame, and only then read the state, because transitions are taken
 * while a frame runs. Some tests swap in a controller of their own.
 */
#include <memory>

#include "RenderFixture.h"
#include "engine/render/Animator.h"

using namespace engine;

namespace {

// Receives clip events by name.
class EventSink : public Behaviour {
  public:
    // Clip events name their target by string, so a name given to AddEvent must match one added
    // here; an event with no match only logs a warning.
    static void RegisterMethods(MethodTable& m) {
        m.Add("Footstep", &EventSink::Footstep);
        m.Add("Land", &EventSink::Land);
        m.Add("GoIdle", &EventSink::GoIdle);
        m.Add("Vanish", &EventSink::Vanish);
    }
    void Footstep() { ++footsteps; }
    void Land() { ++landings; }
    void GoIdle() { GetComponent<Animator>()->Play("Idle"); }
    // Destroys the object that owns both this sink and the Animator whose event is being
    // delivered, so nothing here may touch members after the call.
    void Vanish() { GameObject::DestroyImmediate(gameObject()); }
    int footsteps = 0;
    int landings = 0;
};

// Idle (1 s, loops) <-> Run (0.5 s, loops) on the bool "Running"; any state -> Jump (0.5 s) on the trigger
// "Jump"; Jump -> Idle when its clip ends.
std::shared_ptr<AnimatorController> PlayerController() {
    // State "Idle" is added first and is the one the animator starts in. "Running" and "Jump" are
    // never declared with AddParameter: adding the transitions that use them is enough for SetBool
    // and SetTrigger to work.
    auto c = std::make_shared<AnimatorController>("Player");
    c->AddState(0, "Idle", AnimationClip("idle", 1.0f, true));
    AnimationClip run("run", 0.5f, true);
    // The events are added out of time order, 0.25 s before 0 s.
    run.AddEvent(0.25f, "Footstep").AddEvent(0.0f, "Land");
    c->AddState(0, "Run", run);
    c->AddState(0, "Jump", AnimationClip("jump", 0.5f, false));
    c->AddBoolTransition(0, "Idle", "Run", "Running", true);
    c->AddBoolTransition(0, "Run", "Idle", "Running", false);
    c->AddTriggerTransition(0, AnimatorController::kAnyState, "Jump", "Jump");
    c->AddExitTransition(0, "Jump", "Idle");
    return c;
}

class AnimatorTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        auto& go = GameObject::Create("Player");
        sink = &go.AddComponent<EventSink>();
        animator = &go.AddComponent<Animator>();
        animator->setController(PlayerController());
    }
    std::string State(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).name; }
    float Normalized(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    // Non-owning pointers into the "Player" object; both dangle once that object is destroyed.
    EventSink* sink = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaysByName) {
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_FLOAT_EQ(info.length, 1.0f);

    // The last argument is a fraction of the clip, so 0.5 of the 0.5 s clip starts it at 0.25 s.
    animator->Play("Jump", -1, 0.5f);
    EXPECT_EQ(State(), "Jump");
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    animator->Play("Base Layer.Run");
    EXPECT_EQ(State(), "Run");
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
    // Without this the next frame would take the Run to Idle transition, since "Running" would be
    // false.
    animator->SetBool("Running", true);
    animator->Play("Run");
    Frame(0.125);
    animator->Play("Fly");
    // The state exists but layer 3 does not; this gives the second of the two warnings counted
    // below.
    animator->Play("Run", 3);
    EXPECT_EQ(log_->Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Animator.Play: State could not be found"));
    EXPECT_EQ(State(), "Run");
    // One frame of 0.125 s in a 0.5 s clip gives 0.25; a failed Play must not restart it.
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
}

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));
    Frame(0.125);
    EXPECT_EQ(State(), "Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
    Frame(0.125);
    EXPECT_EQ(State(), "Jump");
    // The frame that takes the transition leaves Jump at time 0, so only the second frame counts:
    // 0.125 / 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);  // never re-entered itself
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTakesIt) {
    animator->Play("Jump");
    animator->SetTrigger("Jump");  // the any-state transition never re-enters Jump
    // Three frames make 0.375 s, short of the 0.5 s clip. Once Jump ended and Idle took over, the
    // pending trigger could fire.
    Frames(3, 0.125);
    EXPECT_TRUE(animator->GetBool("Jump"));
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheParameter) {
    animator->SetBool("Running", true);
    Frame();
    EXPECT_EQ(State(), "Run");
    Frame();
    EXPECT_EQ(State(), "Run");
    animator->SetBool("Running", false);
    Frame();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ClipEndMovesOnAndCarriesTheOvershoot) {
    animator->Play("Jump");
    Frames(3, 0.125);
    EXPECT_EQ(State(), "Jump");
    EXPECT_FLOAT_EQ(Normalized(), 0.75f);
    // The fourth frame reaches exactly 0.5 s, so Idle begins with no overshoot. Steps of 0.125 add
    // up exactly in binary floating point, which makes this boundary dependable.
    Frame(0.125);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);

    animator->Play("Jump");
    Frame(0.375);
    // 0.375 + 0.25 = 0.625 s, which is 0.125 s past the end. The surplus carries over in seconds,
    // and Idle lasts 1 s, so its normalized time is 0.125.
    Frame(0.25);
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(Normalized(), 0.125f, 1e-6f);
}

TEST_F(AnimatorTest, ClipEventsCallTheMethodOncePerLoop) {
    animator->SetBool("Running", true);
    animator->Play("Run");
    Frames(8, 0.125);  // two loops of the 0.5 s clip
    EXPECT_EQ(sink->footsteps, 2);
    EXPECT_EQ(sink->landings, 2);
    // A long frame crosses several loops and fires each of them.
    Frame(1.0);
    EXPECT_EQ(sink->footsteps, 4);
    EXPECT_EQ(sink->landings, 4);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsWarnedOnce) {
    auto c = std::make_shared<AnimatorController>("Lonely");
    AnimationClip clip("spin", 0.25f, true);
    clip.AddEvent(0.1f, "Nobody");
    c->AddState(0, "Spin", clip);
    animator->setController(c);
    // 0.5 s is two loops of the 0.25 s clip, so the event comes due twice, at 0.1 s and 0.35 s,
    // yet warns once.
    Frames(4, 0.125);
    EXPECT_EQ(log_->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Nobody"));
}

TEST_F(AnimatorTest, EventHandlerMayChangeStateOrDestroyTheObject) {
    auto c = std::make_shared<AnimatorController>("Scripted");
    c->AddState(0, "Idle", AnimationClip("idle", 1.0f, true));
    AnimationClip dash("dash", 1.0f);
    dash.AddEvent(0.1f, "GoIdle").AddEvent(0.2f, "Footstep");
    c->AddState(0, "Dash", dash);
    AnimationClip fade("fade", 1.0f);
    fade.AddEvent(0.1f, "Vanish").AddEvent(0.2f, "Footstep");
    c->AddState(0, "Fade", fade);
    animator->setController(c);

    animator->Play("Dash");
    // This single frame spans both events. GoIdle at 0.1 s changes state from inside the delivery,
    // before the 0.2 s Footstep is due.
    Frame(0.5);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(sink->footsteps, 0);  // the rest of Dash's events never fire

    animator->Play("Fade");
    Frame(0.5);
    // The object is gone, so sink and animator must not be used from here on; the lookup by name
    // is the only check left. The extra frame then runs without the destroyed animator.
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
    Frame(0.5);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndUnscaledModeIgnoresTimeScale) {
    animator->setSpeed(2.0f);
    Frame(0.125);
    // Idle lasts 1 s, so normalized time equals seconds: 0.125 * 2 = 0.25. Speed 0 and time scale
    // 0 then each hold it there, until unscaled time adds 0.125 for 0.375.
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    animator->setSpeed(0.0f);
    Frame(0.125);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);

    animator->setSpeed(1.0f);
    Time::setTimeScale(0.0f);
    Frame(0.125);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
    animator->setUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frame(0.125);
    EXPECT_FLOAT_EQ(Normalized(), 0.375f);
}

TEST_F(AnimatorTest, DisablingResetsUnlessAskedToKeepState) {
    animator->SetBool("Running", true);
    Frame(0.125);
    animator->setEnabled(false);
    Frame(0.125);
    animator->setEnabled(true);
    // The frame before disabling had moved it to Run, so both the state and the parameter have
    // gone back to their defaults.
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator->GetBool("Running"));

    animator->setKeepAnimatorStateOnDisable(true);
    animator->Play("Jump");
    animator->gameObject().SetActive(false);
    Frame(0.125);  // an inactive animator does not advance
    animator->gameObject().SetActive(true);
    EXPECT_EQ(State(), "Jump");
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
}

TEST_F(AnimatorTest, ParametersMustBeDeclared) {
    animator->SetFloat("Speed", 2.0f);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Parameter 'Speed' does not exist."));
    animator->controller()->AddParameter("Speed", AnimatorParameterType::Float, 1.5f);
    // Reads the declared default, which shows that the earlier SetFloat was dropped rather than
    // kept, and that a parameter added to a controller already in use is picked up.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    animator->SetFloat("Speed", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    animator->controller()->AddParameter("Gear", AnimatorParameterType::Int);
    animator->SetInteger("Gear", 3);
    EXPECT_EQ(animator->GetInteger("Gear"), 3);
}

TEST_F(AnimatorTest, ControllersAreFoundByRegisteredName) {
    AnimatorController::Register(PlayerController());
    auto& go = GameObject::Create("Rival");
    auto& other = go.AddComponent<Animator>();
    // Looks the controller up by the name given to its constructor, not by the name of any object.
    other.setController("Player");
    ASSERT_NE(other.controller(), nullptr);
    EXPECT_TRUE(other.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    other.setController("Nope");
    // An unknown name leaves no controller at all rather than keeping the previous one, and state
    // queries then return an empty name.
    EXPECT_EQ(other.controller(), nullptr);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Nope"));
    EXPECT_EQ(other.GetCurrentAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, LayersRunSideBySide) {
    auto c = PlayerController();
    int upper = c->AddLayer("Upper");
    c->AddState(upper, "Wave", AnimationClip("wave", 2.0f, true));
    animator->setController(c);
    Frame(0.5);
    EXPECT_EQ(State(0), "Idle");
    EXPECT_EQ(State(upper), "Wave");
    // Each layer measures time against its own clip: 0.5 s of the 2 s Wave is 0.25, while Idle on
    // layer 0 runs separately.
    EXPECT_FLOAT_EQ(Normalized(upper), 0.25f);
    EXPECT_EQ(animator->GetLayerIndex("Upper"), upper);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(7).name, "");  // bad layer: warned, empty
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Invalid Layer Index"));
    animator->Play("Wave", 0);  // not on that layer
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "State could not be found"));
}

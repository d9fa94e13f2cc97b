/*
 * Checks when scheduled method calls on a behaviour run, in what order, and when they stop. Timed
 * registers methods by name, and each one writes its name and the current frame count into a
 * journal that belongs to the test. A test schedules calls, steps time in frames of known length,
 * then compares the whole journal, so one comparison covers order, count and frame. Nothing runs
 * while a call is being scheduled; journal entries appear only once frames are advanced.
 */
#include "EngineFixture.h"
#include "engine/core/World.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// A behaviour whose named methods note when they ran and can run an extra action.
class Timed : public Behaviour {
  public:
    explicit Timed(Journal* j) : j_(j) {}
    // Only methods entered here can be found by Invoke. Unnamed is left out, and
    // UnknownMethodIsLoggedWithTheClassAndNotScheduled depends on that.
    static void RegisterMethods(MethodTable& m) {
        m.Add("Ping", &Timed::Ping);
        m.Add("Pong", &Timed::Pong);
        m.Add("Tick", &Timed::Tick);
    }
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    void Unnamed() { Note("Unnamed"); }
    void Tick() {
        Note("Tick");
        // Noted before the action runs, so Tick's entry precedes whatever the action causes. The
        // check is needed because calling an empty std::function throws.
        if (onTick) onTick(*this);
    }
    std::function<void(Timed&)> onTick;

  private:
    void Note(const char* what) {
        j_->push_back(std::string(what) + "@" + std::to_string(Time::frameCount()));
    }
    // Borrowed from the test, so the journal must still exist whenever a timer can fire.
    Journal* j_;
};

}  // namespace

class TimersTest : public EngineTest {
  protected:
    Journal j;
    // Frames of exactly 0.1 s keep due times readable.
    void Tick(int n = 1) { Frames(n, 0.1); }
};

TEST_F(TimersTest, ZeroDelayFiresAtNextTimerPassNeverInsideTheCall) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    t.Invoke("Ping", 0.f);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(t.IsInvoking("Ping"));
    Tick();
    EXPECT_EQ(j, (Journal{"Ping@1"}));
    EXPECT_FALSE(t.IsInvoking("Ping"));
}

// Ping becomes due at the very moment Tick is running, yet the running pass doesn't pick it up. If
// it did, a method that rescheduled itself with zero delay would keep the pass from ever ending.
TEST_F(TimersTest, ZeroDelayScheduledFromATimerBodyWaitsForTheNextPass) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    t.onTick = [](Timed& self) { self.Invoke("Ping", 0.f); };
    t.Invoke("Tick", 0.f);
    Tick();
    EXPECT_EQ(j, (Journal{"Tick@1"}));
    Tick();
    EXPECT_EQ(j, (Journal{"Tick@1", "Ping@2"}));
}

TEST_F(TimersTest, TimersOfAnInactiveObjectKeepFiringAndDieWithTheObject) {
    auto& go = GameObject::Create("t");
    auto& t = go.AddComponent<Timed>(&j);
    t.InvokeRepeating("Ping", 0.1f, 0.1f);
    go.SetActive(false);
    Tick(3);
    EXPECT_EQ(j.size(), 3u);
    GameObject::Destroy(go);
    Tick(3);
    EXPECT_EQ(j.size(), 4u);  // it still fires in the frame whose end destroys it
}

TEST_F(TimersTest, SameNameTwiceRunsTwiceAndCancelRemovesBoth) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    t.Invoke("Ping", 0.1f);
    t.Invoke("Ping", 0.1f);
    t.Invoke("Pong", 0.2f);
    Tick();
    EXPECT_EQ(j, (Journal{"Ping@1", "Ping@1"}));
    t.Invoke("Ping", 0.1f);
    t.Invoke("Ping", 0.1f);
    // Time is now 0.1 s, so the new Pings are due at 0.2 s, together with Pong. A Ping that
    // survived the cancel would show up as Ping@2 beside Pong@2.
    t.CancelInvoke("Ping");
    EXPECT_FALSE(t.IsInvoking("Ping"));
    EXPECT_TRUE(t.IsInvoking("Pong"));
    Tick(2);
    EXPECT_EQ(j, (Journal{"Ping@1", "Ping@1", "Pong@2"}));
}

TEST_F(TimersTest, DueOrderThenSchedulingOrder) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    // Frames end at 0.1 s and 0.2 s. Ping, due at 0.05 s, fires in the first although it was
    // scheduled second; Pong and Tick share 0.15 s, so scheduling order decides between them in
    // the second.
    t.Invoke("Pong", 0.15f);
    t.Invoke("Ping", 0.05f);
    t.Invoke("Tick", 0.15f);
    Tick(2);
    EXPECT_EQ(j, (Journal{"Ping@1", "Pong@2", "Tick@2"}));
}

TEST_F(TimersTest, CancelAndRescheduleFromInsideTheBody) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    int ticks = 0;
    t.onTick = [&](Timed& self) {
        if (++ticks == 2) {
            // The repeating timer cancels itself while its own body runs. Pong is then set for 0.2
            // + 0.1 = 0.3 s, frame 3, and the remaining frames show that Tick doesn't come back.
            self.CancelInvoke("Tick");
            self.Invoke("Pong", 0.1f);
        }
    };
    t.InvokeRepeating("Tick", 0.1f, 0.1f);
    Tick(5);
    EXPECT_EQ(j, (Journal{"Tick@1", "Tick@2", "Pong@3"}));
}

TEST_F(TimersTest, RepeatingTimerCatchesUpWhenSeveralPeriodsFallInOneFrame) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    t.InvokeRepeating("Ping", 0.1f, 0.1f);
    // The due times 0.1, 0.2 and 0.3 s lie within 0.35 s, so three calls share frame 1. The next
    // is due at 0.4 s and waits.
    Frame(0.35);
    EXPECT_EQ(j, (Journal{"Ping@1", "Ping@1", "Ping@1"}));
}

TEST_F(TimersTest, TimersRunOnScaledTime) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    // Each 0.1 s frame now adds 0.05 s of scaled time: 0.15 s after three frames, and the 0.2 s
    // delay is reached in the fourth.
    Time::setTimeScale(0.5f);
    t.Invoke("Ping", 0.2f);
    Tick(3);
    EXPECT_TRUE(j.empty());
    Tick();
    EXPECT_EQ(j, (Journal{"Ping@4"}));
}

TEST_F(TimersTest, UnknownMethodIsLoggedWithTheClassAndNotScheduled) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    t.Invoke("Missing", 0.f);
    t.Invoke(&Timed::Unnamed, 0.f);
    EXPECT_FALSE(t.IsInvoking());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "{anonymous}::Timed.Missing couldn't be called"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "a method of {anonymous}::Timed that its RegisterMethods"));
}

TEST_F(TimersTest, ByMethodOrByNameIsOneTimer) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    t.InvokeRepeating(&Timed::Ping, 0.1f, 0.1f);
    EXPECT_TRUE(t.IsInvoking("Ping"));
    Tick();
    t.CancelInvoke("Ping");
    EXPECT_FALSE(t.IsInvoking(&Timed::Ping));
    t.Invoke("Pong", 0.1f);
    t.CancelInvoke(&Timed::Pong);
    Tick(2);
    EXPECT_EQ(j, (Journal{"Ping@1"}));
}

// Each behaviour's timers are its own: cancelling or destroying one owner leaves every other owner's due
// times, order and counts as they were.
TEST_F(TimersTest, OneOwnersTimersGoWithoutTouchingAnothers) {
    // Shared by b and c, so their relative order is visible too; a writes to j, which must stay
    // empty.
    Journal other;
    auto& a = GameObject::Create("a").AddComponent<Timed>(&j);
    auto& b = GameObject::Create("b").AddComponent<Timed>(&other);
    auto& c = GameObject::Create("c").AddComponent<Timed>(&other);
    a.InvokeRepeating("Ping", 0.1f, 0.1f);
    b.InvokeRepeating("Ping", 0.1f, 0.1f);
    a.Invoke("Pong", 0.2f);
    b.Invoke("Pong", 0.2f);
    c.Invoke("Tick", 0.3f);
    a.CancelInvoke();
    EXPECT_FALSE(a.IsInvoking());
    EXPECT_TRUE(b.IsInvoking("Ping") && b.IsInvoking("Pong") && c.IsInvoking("Tick"));
    Tick(2);
    GameObject::DestroyImmediate(b.gameObject());
    EXPECT_TRUE(c.IsInvoking("Tick"));
    Tick(2);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(other, (Journal{"Ping@1", "Ping@2", "Pong@2", "Tick@3"}));
    // Nothing is left: a was cancelled, b was destroyed and c's single call has fired.
    EXPECT_EQ(World::Get().timerCount(), 0u);
}

#include "EngineFixture.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// A behaviour whose named methods note when they ran and can run an extra action.
class Timed : public Behaviour {
  public:
    explicit Timed(Journal* j) : j_(j) {
        RegisterMethod("Ping", &Timed::Ping);
        RegisterMethod("Pong", &Timed::Pong);
        RegisterMethod("Tick", &Timed::Tick);
    }
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    void Tick() {
        Note("Tick");
        if (onTick) onTick(*this);
    }
    std::function<void(Timed&)> onTick;

  private:
    void Note(const char* what) {
        j_->push_back(std::string(what) + "@" + std::to_string(Time::frameCount()));
    }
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
    t.CancelInvoke("Ping");
    EXPECT_FALSE(t.IsInvoking("Ping"));
    EXPECT_TRUE(t.IsInvoking("Pong"));
    Tick(2);
    EXPECT_EQ(j, (Journal{"Ping@1", "Ping@1", "Pong@2"}));
}

TEST_F(TimersTest, DueOrderThenSchedulingOrder) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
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
    Frame(0.35);
    EXPECT_EQ(j, (Journal{"Ping@1", "Ping@1", "Ping@1"}));
}

TEST_F(TimersTest, TimersRunOnScaledTime) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    Time::setTimeScale(0.5f);
    t.Invoke("Ping", 0.2f);
    Tick(3);
    EXPECT_TRUE(j.empty());
    Tick();
    EXPECT_EQ(j, (Journal{"Ping@4"}));
}

TEST_F(TimersTest, UnknownMethodIsLoggedAndNotScheduled) {
    auto& t = GameObject::Create("t").AddComponent<Timed>(&j);
    t.Invoke("Missing", 0.f);
    EXPECT_FALSE(t.IsInvoking());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Missing couldn't be called"));
}

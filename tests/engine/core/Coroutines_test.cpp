/*
 * Runs coroutines on a host behaviour and checks in which frame each kind of wait resumes, and
 * what ends a coroutine early. The bodies write entries stamped with the frame number into a
 * journal owned by the fixture, and the tests compare the whole journal, so order and timing are
 * checked together. Bodies receive what they use as parameters and not as lambda captures:
 * parameters are kept in the coroutine's frame, while captures would die with the temporary lambda
 * at the end of the StartCoroutine statement.
 */
#include "EngineFixture.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class Host : public Behaviour {};

// Stamps an entry with the current frame; before the first Frame the count is 0, so "begin@0"
// means the body ran inside StartCoroutine.
std::string At(const char* what) {
    return std::string(what) + "@" + std::to_string(Time::frameCount());
}

// A wait that lasts until the test sets the flag. It is shared, so test and coroutine both keep it
// alive.
class Flag : public CustomYieldInstruction {
  public:
    bool set = false;
    bool keepWaiting() override { return !set; }
};

}  // namespace

class CoroutinesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = &GameObject::Create("host").AddComponent<Host>();
    }
    Journal j;
    Host* host = nullptr;
};

TEST_F(CoroutinesTest, BodyRunsAtOnceThenFrameWaitsResumeInLaterFrames) {
    host->StartCoroutine([](Journal& j) -> Coroutine {
        j.push_back(At("begin"));
        co_await WaitForFrame{};
        j.push_back(At("frame"));
        // Counted from frame 1 in steps of 1/60 s: two more frames give 0.033 s, three give 0.05
        // s, so the wait ends in frame 4.
        co_await WaitForSeconds{0.04f};
        j.push_back(At("seconds"));
    }(j));
    EXPECT_EQ(j, (Journal{"begin@0"}));
    Frames(6);
    EXPECT_EQ(j, (Journal{"begin@0", "frame@1", "seconds@4"}));
}

TEST_F(CoroutinesTest, ScaledAndRealtimeWaits) {
    // At half speed a 0.05 s frame adds 0.025 s of scaled time, so 0.1 s takes four frames; the
    // realtime wait needs two.
    Time::setTimeScale(0.5f);
    host->StartCoroutine([](Journal& j) -> Coroutine {
        co_await WaitForSeconds{0.1f};
        j.push_back(At("scaled"));
    }(j));
    host->StartCoroutine([](Journal& j) -> Coroutine {
        co_await WaitForSecondsRealtime{0.1f};
        j.push_back(At("real"));
    }(j));
    Frames(4, 0.05);
    EXPECT_EQ(j, (Journal{"real@2", "scaled@4"}));
}

TEST_F(CoroutinesTest, PredicateWaitsChildCoroutinesAndCustomWaits) {
    int counter = 0;
    auto flag = std::make_shared<Flag>();
    host->StartCoroutine([](Journal& j, int& n, std::shared_ptr<Flag> f, Host& h) -> Coroutine {
        co_await WaitForCondition{[&] { return n >= 2; }};
        j.push_back(At("until"));
        co_await WaitWhileCondition{[&] { return n < 3; }};
        j.push_back(At("while"));
        // The child starts in frame 3 and ends in frame 4, and the parent goes on one frame later,
        // in frame 5.
        co_await h.StartCoroutine([](Journal& jj) -> Coroutine {
            co_await WaitForFrame{};
            jj.push_back(At("child"));
        }(j));
        j.push_back(At("after child"));
        co_await f;
        j.push_back(At("custom"));
    }(j, counter, flag, *host));
    for (int i = 0; i < 6; ++i) {
        // Raised before the frame runs, so the counter equals the frame number when the predicates
        // are tested: n >= 2 first holds in frame 2, and n < 3 first fails in frame 3.
        ++counter;
        Frame();
    }
    // Set after six frames, so the custom wait ends in frame 7.
    flag->set = true;
    Frames(2);
    EXPECT_EQ(j, (Journal{"until@2", "while@3", "child@4", "after child@5", "custom@7"}));
}

TEST_F(CoroutinesTest, EndOfFrameResumesInTheSameFrame) {
    host->StartCoroutine([](Journal& j) -> Coroutine {
        co_await WaitForEndOfFrame{};
        j.push_back(At("end"));
    }(j));
    Frame();
    EXPECT_EQ(j, (Journal{"end@1"}));
}

TEST_F(CoroutinesTest, StopOnDeactivationAndDestroy) {
    auto loop = [](Journal& j, const char* tag) -> Coroutine {
        for (;;) {
            co_await WaitForFrame{};
            j.push_back(tag);
        }
    };
    auto& other = GameObject::Create("other").AddComponent<Host>();
    auto h1 = host->StartCoroutine(loop(j, "a"));
    auto h2 = other.StartCoroutine(loop(j, "b"));
    Frame();
    EXPECT_EQ(j, (Journal{"a", "b"}));
    // Deactivation stops the coroutine for good, and activating the object again does not revive
    // it. Destroy waits for the end of the frame, so "b" gets one more turn.
    host->gameObject().SetActive(false);
    GameObject::Destroy(other.gameObject());
    Frame();
    EXPECT_FALSE(h1.IsRunning());
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(j, (Journal{"a", "b", "b"}));  // b ran in the frame whose end destroyed it
    EXPECT_FALSE(h2.IsRunning());
}

TEST_F(CoroutinesTest, ExceptionInsideACoroutineIsLoggedAndEndsOnlyIt) {
    auto h = host->StartCoroutine([]() -> Coroutine {
        co_await WaitForFrame{};
        throw std::runtime_error("coroutine failed");
    }());
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "coroutine failed"));
}

TEST_F(CoroutinesTest, StartingOnAnInactiveObjectIsAnError) {
    host->gameObject().SetActive(false);
    // The body would end at once in any case, so the logged error is what shows that the start was
    // refused.
    auto h = host->StartCoroutine([]() -> Coroutine { co_return; }());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "inactive"));
}

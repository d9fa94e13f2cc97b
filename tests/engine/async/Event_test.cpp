/*
 * Checks subscribing to, invoking and changing an event. Handlers append to a vector or add to a
 * counter, so both their order and the number of runs can be compared. Several tests change the
 * event from inside a running handler, where the rules are that removals take effect at once and
 * additions wait for the next invocation.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "engine/async/Event.h"

namespace engine {
namespace {

using testing::AsyncTest;

TEST_F(AsyncTest, EventRunsHandlersInSubscriptionOrder) {
    Event<int, const std::string&> e;
    std::vector<std::string> calls;
    auto a = e.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    auto b = e += [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); };
    EXPECT_NE(a, b);
    EXPECT_EQ(e.Count(), 2u);
    e.Invoke(1, "x");
    e(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y", "b2y"}));

    // The operator and Unsubscribe do the same thing; true means that something was removed, so
    // the second attempt with this token is false.
    EXPECT_TRUE(e -= a);
    EXPECT_FALSE(e.Unsubscribe(a));
    EXPECT_FALSE(e.Unsubscribe(SubscriptionToken{}));
    // A null handler is not stored and yields a token that tests false, so the count below is 1,
    // for `b` alone.
    EXPECT_FALSE(e.Subscribe(nullptr));
    Event<int, const std::string&> other;
    EXPECT_FALSE(other.Unsubscribe(b));  // tokens are unique across events
    EXPECT_EQ(e.Count(), 1u);
    e.Clear();
    EXPECT_EQ(e.Count(), 0u);
}

TEST_F(AsyncTest, EventChangedDuringInvocationUsesItsSnapshot) {
    Event<> e;
    std::vector<std::string> calls;
    // The tokens must exist before the handlers that capture them by reference, since they are
    // assigned only when Subscribe returns.
    SubscriptionToken self, victim, added;
    self = e.Subscribe([&] {
        calls.push_back("self");
        e.Unsubscribe(self);
    });
    e.Subscribe([&] {
        calls.push_back("killer");
        // The victim was subscribed when the invocation began but has not had its turn yet, so it
        // is skipped.
        e.Unsubscribe(victim);
        // The check keeps the second Invoke from subscribing another copy. The new handler is
        // first called in that second round.
        if (!added) added = e.Subscribe([&] { calls.push_back("added"); });
    });
    victim = e.Subscribe([&] { calls.push_back("victim"); });

    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "added"}));
}

TEST_F(AsyncTest, EventHandlerExceptionIsLoggedAndTheOthersRun) {
    Event<int> e;
    int sum = 0;
    e.Subscribe([&](int n) { sum += n; });
    e.Subscribe([](int) { throw std::runtime_error("handler broke"); });
    e.Subscribe([&](int n) { sum += 10 * n; });
    e.SafeInvoke(1);
    e.Invoke(2);
    // SafeInvoke(1) adds 1 + 10 and Invoke(2) adds 2 + 20, giving 33: both forms carry on after
    // the throwing handler.
    EXPECT_EQ(sum, 33);
    EXPECT_EQ(log_->Count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "handler broke"));
}

TEST_F(AsyncTest, ClearDuringInvocationSkipsTheRest) {
    Event<> e;
    int runs = 0;
    e.Subscribe([&] {
        ++runs;
        // Clears the list while it is being run; the second handler must not be called, so the
        // count stays at 1.
        e.Clear();
    });
    e.Subscribe([&] { ++runs; });
    e.Invoke();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine

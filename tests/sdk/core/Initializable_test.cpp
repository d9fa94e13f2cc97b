/*
 * Checks the readiness contract of AInitializable and its helpers: subscribers run once at the
 * transition to ready, while waits end only when the main thread's queue is drained. Tests flip
 * the flag on a Service and call Drain where a frame would pass, so every step happens on one
 * thread in a known order. Dependent objects build on the same waits and become ready after all
 * their dependencies. The fixture starts the engine for each test and captures the log, where
 * failures of subscribers end up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "sdk/core/AInitializable.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/core/InvalidOperationException.h"

using engine::LogLevel;
using Zendrel::Core::AInitializable;
using Zendrel::Core::IInitializable;
using Zendrel::Core::IInitializableExtensions;

namespace {

// The using-declarations let the tests call the base-class steps directly, in place of a derived
// class that would call them during its own setup.
class Service : public AInitializable {
  public:
    using AInitializable::InvokeOnInitialized;
    using AInitializable::SetInitializedAfterDependenciesAsync;
    using AInitializable::SetIsInitialized;
};

class InitializableTest : public testing::Test {
  protected:
    void SetUp() override { engine::Engine::Initialize(); }
    void TearDown() override { engine::Engine::Shutdown(); }
    // One pass of posted work, as a frame's drain.
    static void Drain() { engine::MainThread::Drain(); }

    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
    // Declared after log_ because members are built in declaration order and this one needs the
    // finished sink.
    engine::ScopedLogSink scoped_{log_};
};

TEST_F(InitializableTest, EachSubscriberRunsOnceAtTheFirstTransition) {
    Service service;
    std::vector<std::string> calls;
    service.AddOnInitialized([&] { calls.push_back("first"); });
    IInitializableExtensions::RunOnInitialized(service, [&] { calls.push_back("second"); });
    EXPECT_TRUE(calls.empty());

    service.SetIsInitialized(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // The flag is already true and the list was emptied by the first call, so nobody is called
    // again.
    service.SetIsInitialized(true);
    EXPECT_EQ(calls.size(), 2u);

    // False only clears the flag; a later true calls only those who subscribed in between.
    service.SetIsInitialized(false);
    service.AddOnInitialized([&] { calls.push_back("third"); });
    EXPECT_EQ(calls.size(), 2u);
    service.SetIsInitialized(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(InitializableTest, RunOnInitializedOnAReadyObjectRunsAtOnce) {
    Service service;
    service.SetIsInitialized(true);
    int runs = 0;
    // The returned subscription tests false: the action has already run, so there is nothing left
    // to unregister.
    EXPECT_FALSE(IInitializableExtensions::RunOnInitialized(service, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    // A null action on a ready object is accepted and ignored.
    EXPECT_NO_THROW(IInitializableExtensions::RunOnInitialized(service, nullptr));
    // Run at once, the action's own failure reaches the caller.
    EXPECT_THROW(IInitializableExtensions::RunOnInitialized(service, [] { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

TEST_F(InitializableTest, UnregisteredActionIsNotCalled) {
    Service service;
    int runs = 0;
    auto subscription = IInitializableExtensions::RunOnInitialized(service, [&] { ++runs; });
    EXPECT_TRUE(IInitializableExtensions::UnregisterRunOnInitialized(service, subscription));
    // The first call used up the subscription, so the second finds nothing and says so instead of
    // failing.
    EXPECT_FALSE(IInitializableExtensions::UnregisterRunOnInitialized(service, subscription));
    service.SetIsInitialized(true);
    EXPECT_EQ(runs, 0);
}

TEST_F(InitializableTest, FailingSubscriberDoesNotStopTheOthers) {
    Service service;
    std::vector<int> calls;
    service.AddOnInitialized([&] { calls.push_back(1); });
    service.AddOnInitialized([] { throw std::runtime_error("subscriber broke"); });
    service.AddOnInitialized([&] { calls.push_back(3); });

    EXPECT_NO_THROW(service.SetIsInitialized(true));
    // The second subscriber throws between these two; its exception goes to the log and the loop
    // carries on with the third.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "subscriber broke"));
    // The list was emptied: a second transition calls nobody.
    service.InvokeOnInitialized();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
}

TEST_F(InitializableTest, WaitUntilInitializedPollsOncePerDrain) {
    Service service;
    auto wait = IInitializableExtensions::WaitUntilInitialized(service);
    Drain();
    EXPECT_FALSE(wait.IsCompleted());
    service.SetIsInitialized(true);
    // Setting the flag doesn't complete the wait by itself. The wait looks at the flag in its next
    // pass, so code after it resumes from the drain and not inside SetIsInitialized.
    EXPECT_FALSE(wait.IsCompleted());
    Drain();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
}

TEST_F(InitializableTest, WaitUntilInitializedAndCancellation) {
    engine::CancellationTokenSource cancelled;
    cancelled.Cancel();

    // Ready wins over a cancelled token.
    Service ready;
    ready.SetIsInitialized(true);
    // No drain is needed here: an object that is already ready completes the wait inside the call,
    // before the token is considered.
    EXPECT_TRUE(
        IInitializableExtensions::WaitUntilInitialized(ready, cancelled.Token()).IsCompletedSuccessfully());

    Service notReady;
    EXPECT_TRUE(IInitializableExtensions::WaitUntilInitialized(notReady, cancelled.Token()).IsCanceled());

    // A token cancelled while waiting ends the wait at its next pass.
    engine::CancellationTokenSource source;
    auto wait = IInitializableExtensions::WaitUntilInitialized(notReady, source.Token());
    source.Cancel();
    // Cancelling only marks the token; the waiting side notices it when it polls again.
    EXPECT_FALSE(wait.IsCompleted());
    Drain();
    EXPECT_TRUE(wait.IsCanceled());

    // The shared form keeps the object alive while it waits.
    auto owned = std::make_shared<Service>();
    auto sharedWait =
        IInitializableExtensions::WaitUntilInitialized(std::shared_ptr<const IInitializable>(owned));
    std::weak_ptr<Service> weak = owned;
    auto* raw = owned.get();
    owned.reset();
    // The test gave up its own reference, so the wait must be holding the one that keeps the
    // object alive. That also makes the raw pointer valid in the next step.
    ASSERT_FALSE(weak.expired());
    raw->SetIsInitialized(true);
    Drain();
    EXPECT_TRUE(sharedWait.IsCompletedSuccessfully());
}

TEST_F(InitializableTest, ReadyAfterAllDependencies) {
    Service empty;
    auto none = empty.SetInitializedAfterDependenciesAsync({});
    // With no dependencies there is nothing to poll, so the object is ready before the call
    // returns.
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(empty.IsInitialized());

    auto a = std::make_shared<Service>();
    auto b = std::make_shared<Service>();
    Service service;
    int notified = 0;
    service.AddOnInitialized([&] { ++notified; });
    auto task = service.SetInitializedAfterDependenciesAsync({a, b});
    a->SetIsInitialized(true);
    Drain();
    Drain();
    // Two passes with only the first dependency ready must not be enough.
    EXPECT_FALSE(service.IsInitialized());
    b->SetIsInitialized(true);
    // A single pass after the second dependency is ready finishes the wait, sets the flag and
    // notifies the subscriber.
    Drain();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(notified, 1);
}

TEST_F(InitializableTest, CancelledDependencyWaitLeavesTheObjectNotReady) {
    auto dependency = std::make_shared<Service>();
    engine::CancellationTokenSource source;
    Service service;
    auto task = service.SetInitializedAfterDependenciesAsync({dependency}, source.Token());
    source.Cancel();
    Drain();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(service.IsInitialized());
    dependency->SetIsInitialized(true);
    Drain();
    // The cancelled wait is over for good: a dependency that becomes ready afterwards must not
    // bring the object to ready.
    EXPECT_FALSE(service.IsInitialized());

    // The wait may outlive the object that started it.
    auto later = std::make_shared<Service>();
    auto owner = std::make_unique<Service>();
    auto orphan = owner->SetInitializedAfterDependenciesAsync({later});
    // The owner is destroyed while its wait is still pending. When the dependency becomes ready,
    // the continuation must finish without touching the freed object, and the task still counts as
    // successful.
    owner.reset();
    later->SetIsInitialized(true);
    Drain();
    EXPECT_TRUE(orphan.IsCompletedSuccessfully());
}

}  // namespace

// The message names the runtime type without its namespace.
namespace Zendrel::Analytics {
// Lives in a named namespace, so that the expected message shows the qualifier being removed.
class AnalyticsManager : public Zendrel::Core::AInitializable {
  public:
    using AInitializable::SetIsInitialized;
};
}  // namespace Zendrel::Analytics

namespace {

TEST(ThrowIfNotInitialized, NamesTheRuntimeType) {
    Zendrel::Analytics::AnalyticsManager manager;
    // Passed as the interface, so the name in the message has to come from the object's dynamic
    // type and not from the parameter's static type.
    const IInitializable& asInterface = manager;
    try {
        IInitializableExtensions::ThrowIfNotInitialized(asInterface);
        FAIL() << "expected a throw";
    } catch (const Zendrel::Core::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "AnalyticsManager is not initialized.");
    }
    manager.SetIsInitialized(true);
    EXPECT_NO_THROW(IInitializableExtensions::ThrowIfNotInitialized(asInterface));
}

}  // namespace

/*
 * Exercises cancellation sources, their tokens and the registrations made on them. The tests
 * register callbacks that write into local vectors or counters, cancel the source, and compare
 * what ran and in which order. The registration handles are kept in named locals because a
 * handle's destructor undoes its registration, so a discarded one would leave nothing to run.
 * Except for the quit token, which is reached through static calls, the sources are locals of the
 * test that uses them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "FrameDriver.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/QuitToken.h"

namespace engine {
namespace {

using testing::AsyncTest;

TEST_F(AsyncTest, CancelRunsRegistrationsNewestFirstAndLogsTheirExceptions) {
    CancellationTokenSource cts;
    std::vector<int> order;
    auto r1 = cts.Token().Register([&] { order.push_back(1); });
    // Sits between the two recording callbacks, so the order {3, 1} shows that a throw is logged
    // and does not keep the older registration from running.
    auto r2 = cts.Token().Register([] { throw std::runtime_error("registration failed"); });
    auto r3 = cts.Token().Register([&] { order.push_back(3); });
    EXPECT_FALSE(cts.Token().IsCancellationRequested());

    cts.Cancel();
    EXPECT_EQ(order, (std::vector<int>{3, 1}));
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_TRUE(cts.Token().IsCancellationRequested());
    EXPECT_EQ(log_->Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "registration failed"));

    cts.Cancel();  // once only
    // A second Cancel runs nothing again, so the size stays at the two entries of the first.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST_F(AsyncTest, RegistrationsCanBeUndoneBeforeAndDuringCancel) {
    CancellationTokenSource cts;
    std::vector<int> order;
    auto disposed = cts.Token().Register([&] { order.push_back(1); });
    disposed.Dispose();
    {
        auto scoped = cts.Token().Register([&] { order.push_back(2); });  // undone by its destructor
    }
    // Declared empty before the callbacks that capture it by reference, and assigned further down;
    // they see whichever registration it holds at the time of Cancel.
    CancellationTokenRegistration later;
    auto remover = cts.Token().Register([&] { later.Dispose(); });  // runs before `later` (newest first)
    later = cts.Token().Register([&] { order.push_back(3); });
    auto moved = cts.Token().Register([&] { order.push_back(4); });
    // Moving hands over the registration: 4 still runs although the moved-from handle no longer
    // owns it.
    auto target = std::move(moved);
    // Registered last, so it runs first and disposes `later` before its turn. That is why 3 is
    // missing from the result even though Cancel has already begun.
    auto first = cts.Token().Register([&] { later.Dispose(); });
    // Newest first: first (disposes later), moved/target (4), later (skipped), remover.
    cts.Cancel();
    EXPECT_EQ(order, std::vector<int>{4});
}

TEST_F(AsyncTest, RegisteringOnACanceledTokenRunsAtOnce) {
    CancellationTokenSource cts;
    cts.Cancel();
    int runs = 0;
    // The callback runs inside Register itself, as the source was canceled beforehand; no further
    // Cancel is needed to reach 1.
    auto r = cts.Token().Register([&] { ++runs; });
    EXPECT_EQ(runs, 1);

    // The None token can never be canceled, so this callback is not run and the counter stays at
    // 1.
    auto none = CancellationToken::None().Register([&] { ++runs; });
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
    EXPECT_TRUE(cts.Token().CanBeCanceled());
    EXPECT_EQ(runs, 1);
}

TEST_F(AsyncTest, DisposedSourceDropsRegistrationsAndIgnoresCancel) {
    int runs = 0;
    // Both tokens are declared outside the block so that they outlive their sources and can be
    // queried afterwards.
    CancellationToken token;
    CancellationToken canceledToken;
    {
        CancellationTokenSource cts;
        token = cts.Token();
        auto r = token.Register([&] { ++runs; });
        cts.Dispose();
        // Cancel after Dispose is a no-op rather than an error, and the state stays not canceled.
        cts.Cancel();
        EXPECT_FALSE(cts.IsCancellationRequested());

        CancellationTokenSource canceled;
        canceledToken = canceled.Token();
        canceled.Cancel();
    }
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_TRUE(canceledToken.IsCancellationRequested());  // tokens keep the state they had
    auto late = token.Register([&] { ++runs; });           // can never run: the source is gone
    EXPECT_EQ(runs, 0);
}

TEST_F(AsyncTest, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    auto other = CancellationTokenSource::CreateLinkedTokenSource(a.Token());
    int runs = 0;
    auto r = linked.Token().Register([&] { ++runs; });

    // Canceling a linked source must not travel upwards, so its parent `a` stays untouched.
    other.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_EQ(runs, 1);
    // The linked source was already canceled through `b`; the second parent must not run its
    // callbacks again.
    a.Cancel();
    EXPECT_EQ(runs, 1);

    // A parent that is already canceled makes the new source start out canceled, and the None
    // token in the list has no influence.
    auto preCanceled = CancellationTokenSource::CreateLinkedTokenSource(
        std::vector<CancellationToken>{CancellationToken::None(), b.Token()});
    EXPECT_TRUE(preCanceled.IsCancellationRequested());
}

TEST_F(AsyncTest, DestroyedLinkedSourceLeavesItsParentsClean) {
    CancellationTokenSource parent;
    int runs = 0;
    {
        auto linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
        auto r = linked.Token().Register([&] { ++runs; });
        // The link to the parent has to follow the move. At the end of the block `moved` goes
        // first, then `r`, whose source no longer exists by then, and the parent's Cancel must
        // find nothing to call.
        auto moved = std::move(linked);
    }
    parent.Cancel();
    EXPECT_EQ(runs, 0);
}

TEST_F(AsyncTest, QuitTokenCancelsOnceAndResetsForTests) {
    int runs = 0;
    auto r = QuitToken::Token().Register([&] { ++runs; });
    EXPECT_FALSE(QuitToken::IsCancellationRequested());
    QuitToken::Cancel();
    QuitToken::Cancel();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(QuitToken::Token().IsCancellationRequested());

    // Taken after the cancel and before the reset: the reset gives later tokens a fresh state
    // instead of clearing the old one, so `old` still reports canceled.
    auto old = QuitToken::Token();
    QuitToken::ResetForTests();
    EXPECT_FALSE(QuitToken::Token().IsCancellationRequested());
    EXPECT_TRUE(old.IsCancellationRequested());
}

}  // namespace
}  // namespace engine

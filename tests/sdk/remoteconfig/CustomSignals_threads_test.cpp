/*
 * Puts the request table of the signals bridge and the callback list under use from several
 * threads at once. The threads are joined before anything is checked, so the checks themselves run
 * on one thread and see the final state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "RemoteConfigFixture.h"
#include "sdk/remoteconfig/MulticastCallback.h"

using services::SimOutcome;
using Zendrel::RemoteConfig::CustomSignalsBridge;

namespace {

class CustomSignalsThreadsTest : public RemoteConfigTest {};

TEST_F(CustomSignalsThreadsTest, SendsFromManyThreadsGetDistinctIdsAndEachReplyCompletesItsOwn) {
    CustomSignalsBridge::EnsureReceiver();
    constexpr int kThreads = 4, kEach = 25;
    // One silent reply for each of the 100 sends, so that no request completes before the test
    // does it.
    for (int i = 0; i < kThreads * kEach; ++i)
        signals_->QueueReply(SimOutcome::NeverAnswers());
    // Each thread fills its own list, so the lists need no lock.
    std::vector<std::vector<engine::Task<bool>>> sent(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                sent[t].push_back(CustomSignalsBridge::SetCustomSignalsAsync("{}"));
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<int64_t> ids;
    for (const auto& request : signals_->Requests())
        ids.insert(request.requestId);
    ASSERT_EQ(ids.size(), static_cast<size_t>(kThreads * kEach));
    // 100 distinct numbers from 1 to 100 leave no gap, so no number was lost or given twice.
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), kThreads * kEach);

    for (int64_t id : ids)
        CustomSignalsBridge::Complete(static_cast<int32_t>(id), "");
    Frames(2);
    for (const auto& perThread : sent) {
        for (const auto& task : perThread)
            EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
    EXPECT_EQ(CustomSignalsBridge::PendingCount(), 0u);
}

TEST(MulticastCallbackThreadsTest, SubscriptionsFromManyThreadsAreNeverLost) {
    Zendrel::RemoteConfig::Internal::MulticastCallback<int> callbacks;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    std::vector<std::vector<uint64_t>> ids(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                ids[t].push_back(callbacks.Add([&](int n) { calls += n; }));
            // Half of them leave again, from the same threads, while the others still subscribe.
            for (int i = 0; i < 25; ++i)
                EXPECT_TRUE(callbacks.Remove(ids[t][i]));
        });
    }
    for (auto& thread : threads)
        thread.join();
    callbacks.Invoke(1);
    // Four threads add 50 each and remove 25 each, which leaves 100 callbacks, each adding 1.
    EXPECT_EQ(calls.load(), 100);
}

}  // namespace

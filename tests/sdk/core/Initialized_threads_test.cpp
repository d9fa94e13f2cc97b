/*
 * Stresses subscription from several threads at once, to show that no subscriber is lost or called
 * twice. A latch releases the threads together so that their calls overlap, and atomic counters
 * record how often each action ran. Counters are read only after all threads are joined, when no
 * subscription can still be in progress.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "sdk/core/AInitializable.h"
#include "sdk/core/IInitializableExtensions.h"

using Zendrel::Core::AInitializable;
using Zendrel::Core::IInitializableExtensions;

namespace {

class Service : public AInitializable {
  public:
    using AInitializable::SetIsInitialized;
};

constexpr int kThreads = 6;
// Six threads times 40 give 240 subscribers a round in the first test: 120 made up front and 20
// more by each thread.
constexpr int kPerThread = 40;

// Subscribers arrive from several threads before, during and after the transition; each runs exactly once.
TEST(InitializedEventThreads, EarlyAndLateSubscribersRunExactlyOnce) {
    for (int round = 0; round < 20; ++round) {
        Service service;
        std::vector<std::atomic<int>> runs(kThreads * kPerThread);
        // Half of them subscribe before the transition for sure.
        for (int i = 0; i < kThreads * kPerThread / 2; ++i) {
            IInitializableExtensions::RunOnInitialized(service,
                                                       [&runs, i] { runs[static_cast<size_t>(i)]++; });
        }
        // The extra count is for the main thread, which also waits, so that the transition below
        // races with the subscriptions.
        std::latch start(kThreads + 1);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int k = 0; k < kPerThread / 2; ++k) {
                    // Gives each subscriber its own slot above the early half. For thread 2 and k
                    // 5 that is 120 + 40 + 5 = 165, and the highest is 239.
                    const int i = kThreads * kPerThread / 2 + t * (kPerThread / 2) + k;
                    IInitializableExtensions::RunOnInitialized(
                        service, [&runs, i] { runs[static_cast<size_t>(i)]++; });
                }
            });
        }
        start.arrive_and_wait();
        service.SetIsInitialized(true);
        for (auto& thread : threads)
            thread.join();

        for (size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(runs[i].load(), 1) << "round " << round << " #" << i;
    }
}

// Subscriptions made at the same time from several threads are never lost.
TEST(InitializedEventThreads, ConcurrentSubscriptionsAreAllKept) {
    Service service;
    std::atomic<int> runs{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int k = 0; k < kPerThread; ++k) {
                auto keep = service.AddOnInitialized([&runs] { runs++; });
                // Every other one unsubscribes again, concurrently with the others' adds.
                if (k % 2 == 1) {
                    // The transition comes only after the joins, so the subscription must still be
                    // in the list and removal has to succeed.
                    ASSERT_TRUE(service.RemoveOnInitialized(keep));
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    service.SetIsInitialized(true);
    // Each thread keeps its 20 even-numbered subscriptions, so 120 actions run.
    EXPECT_EQ(runs.load(), kThreads * kPerThread / 2);
}

}  // namespace

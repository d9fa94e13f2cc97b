/*
 * Hands out subscription ids from one atomic counter shared by all threads.
 */
#include "engine/async/SubscriptionToken.h"

#include <atomic>

namespace engine::detail {

uint64_t NextSubscriptionId() noexcept {
    // Starts at 1 because id 0 marks an empty token.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Zendrel::RemoteConfig::Internal {

// A multicast callback list, safe to change from any thread: each change swaps in a new immutable list, so an
// invocation runs over the list as it was when it started and subscriptions are never lost. (The swap is a
// short lock rather than a compare-and-swap on std::atomic<std::shared_ptr>: the library's version of that
// is invisible to ThreadSanitizer.)
//
// Unlike engine::Event, an invocation stops at the first failing callback and the failure goes to the caller:
// whoever raised it decides what a failure means (the start-up chain logs it as a failed step).
template <typename... Args>
class MulticastCallback {
  public:
    using Callback = std::function<void(Args...)>;

    // 0 when there is nothing to add.
    uint64_t Add(Callback callback) {
        if (!callback) return 0;
        static std::atomic<uint64_t> s_nextId{1};
        const uint64_t id = s_nextId.fetch_add(1, std::memory_order_relaxed);
        std::lock_guard lock(_lock);
        auto next = std::make_shared<List>(_list ? *_list : List{});
        next->emplace_back(id, std::move(callback));
        _list = std::move(next);
        return id;
    }

    bool Remove(uint64_t id) {
        std::shared_ptr<const List> previous;  // released outside the lock
        std::lock_guard lock(_lock);
        if (!_list) return false;
        auto next = std::make_shared<List>();
        for (const auto& entry : *_list) {
            if (entry.first != id) next->push_back(entry);
        }
        if (next->size() == _list->size()) return false;
        previous = std::exchange(_list, std::move(next));
        return true;
    }

    bool Empty() const {
        auto current = Snapshot();
        return !current || current->empty();
    }

    // Over the list as it is now, in subscription order.
    void Invoke(Args... args) const {
        auto current = Snapshot();
        if (!current) return;
        for (const auto& entry : *current)
            entry.second(args...);
    }

  private:
    using List = std::vector<std::pair<uint64_t, Callback>>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(_lock);
        return _list;
    }

    mutable std::mutex _lock;
    std::shared_ptr<const List> _list;
};

}  // namespace Zendrel::RemoteConfig::Internal

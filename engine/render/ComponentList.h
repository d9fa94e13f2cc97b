#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Live components of one kind in creation order, for the per-frame passes. Components add themselves when
// constructed and remove themselves when freed. A callback run from ForEach may create or free components:
// removals leave a hole that is compacted after the pass, and additions wait for the next pass.
template <typename T>
class ComponentList {
  public:
    void Add(T* item) { items_.push_back(item); }

    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (depth_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }

    template <typename F>
    void ForEach(F&& fn) {
        ++depth_;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* item = items_[i]) fn(*item);
        }
        if (--depth_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

    // The first live item that satisfies pred, without copying the list.
    template <typename Pred>
    T* Find(Pred&& pred) const {
        for (T* item : items_) {
            if (item && pred(*item)) return item;
        }
        return nullptr;
    }

    // Snapshot without holes, in creation order.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (T* item : items_) {
            if (item) out.push_back(item);
        }
        return out;
    }

    size_t size() const { return items_.size(); }
    void Reserve(size_t count) { items_.reserve(count); }
    // Empties it and keeps its storage. Not from inside ForEach.
    void Clear() {
        items_.clear();
        holes_ = false;
    }

  private:
    std::vector<T*> items_;
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace engine

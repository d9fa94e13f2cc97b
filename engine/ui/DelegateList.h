#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/EventDelegate.h"

namespace engine::ui {

// An ordered list of delegates (a button's onClick, a tween's onFinished). Execute runs a snapshot taken when
// it starts: delegates added meanwhile wait for the next run, delegates removed meanwhile (including the one
// running, or ones further down) are skipped. An exception in one is logged at exception level and the
// others still run. The list may even be destroyed by one of its delegates. Main thread.
class DelegateList {
  public:
    using Id = uint64_t;

    DelegateList();
    ~DelegateList();
    DelegateList(const DelegateList& other);
    DelegateList& operator=(const DelegateList& other);

    Id Add(EventDelegate d);
    // Removed just before it runs for the first time.
    Id AddOnce(EventDelegate d);
    bool Remove(Id id);
    // Removes the delegate of this list that is running now (from inside it).
    bool RemoveCurrent();
    // Replaces every delegate with this one.
    Id Set(EventDelegate d);
    void Clear();

    size_t size() const;
    bool empty() const { return size() == 0; }
    bool Contains(Id id) const;

    void Execute();

  private:
    // Shared, never changed once added: a run holds the one it calls without copying its function, and
    // copies of the list share them.
    struct Entry {
        Id id;
        std::shared_ptr<const EventDelegate> delegate;
        bool once;
    };
    struct State {
        std::vector<Entry> entries;  // in the order added, so by rising id
        Id current = 0;
        bool destroyed = false;
    };
    Id AddEntry(EventDelegate d, bool once);

    std::shared_ptr<State> state_;
};

}  // namespace engine::ui

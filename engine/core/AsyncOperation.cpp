/*
 * Holds completion callbacks until the operation is done, then runs each through SafeCall; a
 * callback added after that runs immediately.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::Complete() {
    // Detached first, so a callback that registers another cannot alter the list being looped
    // over.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks)
        SafeCall("AsyncOperation.completed", fn);
}

void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (done_) {
        SafeCall("AsyncOperation.completed", fn);
        return;
    }
    completed_.push_back(std::move(fn));
}

}  // namespace engine

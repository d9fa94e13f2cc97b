/*
 * Schedule raises a flag and starts a task that waits one frame, runs the action and lowers the
 * flag; while it is up, further calls return at once. Task and owner share the state, so the task
 * can still read alive after the owner's destruction.
 */
#include "game/ui/OnceAFrame.h"

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"

namespace {

struct ClearScheduled {
    bool& flag;
    ~ClearScheduled() { flag = false; }
};

// A template because State is a private nested type: this free function cannot name it, but can
// deduce it.
template <typename State>
engine::Task<> RunNextFrame(std::shared_ptr<State> state) {
    co_await engine::NextFrame();
    if (!state->alive) co_return;
    // Cleared after the action, also when it throws; the failure goes to Forget's log.
    ClearScheduled clear{state->_isScheduled};
    if (state->_action) state->_action();
}

}  // namespace

OnceAFrame::OnceAFrame(std::function<void()> action) : state_(std::make_shared<State>()) {
    state_->_action = std::move(action);
}

OnceAFrame::~OnceAFrame() {
    state_->alive = false;
}

void OnceAFrame::Schedule() {
    if (state_->_isScheduled) return;
    state_->_isScheduled = true;
    RunNextFrame(state_).Forget();
}

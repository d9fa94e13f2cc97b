/*
 * Routines are run by polling: each co_await leaves a CoroutineWait in the routine's promise, and
 * a pass over running_ resumes those whose wait is met. Start moves the frame into a shared
 * CoroutineState and runs the body to its first wait; Tick and EndOfFrame then drive it on.
 * Stopping only sets a flag, and the frame is destroyed when the last reference to its state goes.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The exception ends here, and the routine goes on to its final suspend: Resume sees it as done,
// and a routine waiting on it carries on.
void Coroutine::promise_type::unhandled_exception() noexcept {
    Log::Exception(std::current_exception(), "Coroutine");
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

// The final suspend keeps a finished frame from freeing itself; one stopped midway has its locals
// destroyed here too.
CoroutineState::~CoroutineState() {
    if (handle_) handle_.destroy();
}

namespace {
// Waits arrive as floats; the tolerance keeps them from slipping a frame on rounding.
constexpr double kTimeTolerance = 1e-6;

CoroutineWait MakeWait(CoroutineWait::Kind kind) {
    CoroutineWait w;
    w.kind = kind;
    w.frame = Time::frameCount();
    return w;
}
}  // namespace

void detail::CoroutineWaitAwaiter::await_suspend(Coroutine::Handle h) noexcept {
    h.promise().wait = std::move(wait);
}

void CoroutineHandle::await_suspend(Coroutine::Handle h) const noexcept {
    auto w = MakeWait(CoroutineWait::Kind::Child);
    w.child = state_;
    h.promise().wait = std::move(w);
}

detail::CoroutineWaitAwaiter WaitForFrame::operator co_await() const {
    return {MakeWait(CoroutineWait::Kind::Frame)};
}

detail::CoroutineWaitAwaiter WaitForSeconds::operator co_await() const {
    auto w = MakeWait(CoroutineWait::Kind::ScaledTime);
    // The deadline is fixed when the wait begins: at time 2.0, 0.5 seconds gives 2.5. Zero seconds
    // still waits for a later frame.
    w.until = Time::time() + seconds;
    return {std::move(w)};
}

detail::CoroutineWaitAwaiter WaitForSecondsRealtime::operator co_await() const {
    auto w = MakeWait(CoroutineWait::Kind::RealTime);
    w.until = Time::unscaledTime() + seconds;
    return {std::move(w)};
}

detail::CoroutineWaitAwaiter WaitForCondition::operator co_await() const {
    auto w = MakeWait(CoroutineWait::Kind::Until);
    w.predicate = predicate;
    return {std::move(w)};
}

detail::CoroutineWaitAwaiter WaitWhileCondition::operator co_await() const {
    auto w = MakeWait(CoroutineWait::Kind::While);
    w.predicate = predicate;
    return {std::move(w)};
}

detail::CoroutineWaitAwaiter WaitForEndOfFrame::operator co_await() const {
    return {MakeWait(CoroutineWait::Kind::EndOfFrame)};
}

detail::CoroutineWaitAwaiter operator co_await(std::shared_ptr<CustomYieldInstruction> instruction) {
    auto w = MakeWait(CoroutineWait::Kind::Custom);
    // The capture keeps the instruction alive as long as the wait; a null one counts as met.
    w.predicate = [instruction] { return !instruction || !instruction->keepWaiting(); };
    return {std::move(w)};
}

std::shared_ptr<CoroutineState> CoroutineScheduler::Start(Behaviour& owner, Coroutine routine) {
    // Set first, or StopAllOf would pass this owner by.
    owner.coroutinesStarted_ = true;
    auto state = std::allocate_shared<CoroutineState>(BlockPoolAllocator<CoroutineState>{});
    state->handle_ = routine.Release();
    state->owner_ = Ref<Behaviour>(&owner);
    // An empty Coroutine has no promise to touch: the caller gets a finished state that is never
    // listed.
    if (!state->handle_) {
        state->done_ = true;
        return state;
    }
    state->handle_.promise().state = state;
    // Listed before it runs, so that a StopAllOf or Clear called from the body reaches it.
    running_.push_back(state);
    // Like a script's coroutine: the body runs at once up to its first wait.
    Resume(*state);
    return state;
}

void CoroutineScheduler::Resume(CoroutineState& state) {
    auto& promise = state.handle_.promise();
    // Drops the old predicate and child reference, so only a wait set by this run counts.
    promise.wait = {};
    // While this is set, nested passes skip the routine and Compact and Clear keep it: a running
    // frame must not be resumed or destroyed.
    state.executing_ = true;
    try {
        state.handle_.resume();
    } catch (...) {
        Log::Exception(std::current_exception(), "Coroutine");
        state.done_ = true;
    }
    state.executing_ = false;
    if (state.handle_.done()) state.done_ = true;
}

bool CoroutineScheduler::Ready(CoroutineState& state) {
    auto& w = state.handle_.promise().wait;
    bool laterFrame = Time::frameCount() > w.frame;
    switch (w.kind) {
        case CoroutineWait::Kind::None:
        case CoroutineWait::Kind::Frame:
            return laterFrame;
        case CoroutineWait::Kind::ScaledTime:
            return laterFrame && Time::time() + kTimeTolerance >= w.until;
        case CoroutineWait::Kind::RealTime:
            return laterFrame && Time::unscaledTime() + kTimeTolerance >= w.until;
        case CoroutineWait::Kind::Until:
        case CoroutineWait::Kind::Custom: {
            if (!laterFrame) return false;
            bool ok = false;
            // An empty predicate leaves ok false, so the routine waits until stopped; the While
            // case takes one as nothing to wait for.
            SafeCall("Coroutine wait", [&] { ok = w.predicate && w.predicate(); });
            return ok;
        }
        case CoroutineWait::Kind::While: {
            if (!laterFrame) return false;
            bool waiting = false;
            SafeCall("Coroutine wait", [&] { waiting = w.predicate && w.predicate(); });
            return !waiting;
        }
        case CoroutineWait::Kind::EndOfFrame:
            // Pass(true) picks these by kind alone, without the frame check, so such a wait can
            // end in the frame it began.
            return false;
        case CoroutineWait::Kind::Child:
            // A stopped child ends the wait too. If the child comes earlier in running_, its
            // parent can resume in the same pass.
            return laterFrame && (!w.child || !w.child->IsRunning());
    }
    return false;
}

void CoroutineScheduler::Pass(bool endOfFrame) {
    // Coroutines started during the pass wait for their own first wait; the index loop sees them but they are
    // not ready until a later frame.
    for (size_t i = 0; i < running_.size(); ++i) {
        // A copy, since the body may start routines and reallocate running_, or clear it.
        auto state = running_[i];
        if (!state->IsRunning() || state->executing_) continue;
        if (!state->owner_) {
            state->stopped_ = true;
            continue;
        }
        bool isEnd = state->handle_.promise().wait.kind == CoroutineWait::Kind::EndOfFrame;
        bool ready = endOfFrame ? isEnd : Ready(*state);
        if (ready) Resume(*state);
    }
    Compact();
}

void CoroutineScheduler::Tick() {
    Pass(false);
}
void CoroutineScheduler::EndOfFrame() {
    Pass(true);
}

void CoroutineScheduler::Compact() {
    std::erase_if(running_,
                  [](const std::shared_ptr<CoroutineState>& s) { return !s->IsRunning() && !s->executing_; });
}

void CoroutineScheduler::Stop(CoroutineState& state) {
    // A routine that stops itself still runs on to its next suspension.
    state.stopped_ = true;
}

void CoroutineScheduler::StopAllOf(const Behaviour& owner) {
    // Most behaviours never start one; their deactivation and teardown need not look through the others'.
    if (!owner.coroutinesStarted_) return;
    for (auto& s : running_) {
        if (s->owner_.get() == &owner || !s->owner_) s->stopped_ = true;
    }
}

void CoroutineScheduler::Clear() {
    for (auto& s : running_)
        s->stopped_ = true;
    std::erase_if(running_, [](const std::shared_ptr<CoroutineState>& s) { return !s->executing_; });
}

}  // namespace engine

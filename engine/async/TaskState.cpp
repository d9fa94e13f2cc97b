/*
 * Takes a task from running to one final status and then runs, or drops, whatever waits on it.
 * Completion stores the outcome and takes the continuation list under one mutex; Dispatch runs the
 * list after the lock is released, so a continuation may call back into the same state. A
 * continuation that comes too late is refused by TryAddContinuation, and its caller goes on at
 * once. When the last producer leaves a running task, the list is discarded, which destroys the
 * suspended frames it owns.
 */
#include "engine/async/TaskState.h"

#include <stdexcept>
#include <string>

#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine::detail {

// forcePost matters only with mainContext set; other continuations run inline on the completing
// thread even when posting is forced.
void RunContinuation(Continuation& c, bool onMainThread, bool forcePost) {
    if (c.mainContext && (!onMainThread || forcePost)) {
        MainThread::Post(std::move(c.run));
        return;
    }
    SafeCall("Task continuation", c.run);
}

TaskStateBase::~TaskStateBase() {
    if (Status() == TaskStatus::Faulted && !observed_.load(std::memory_order_relaxed)) {
        Log::Exception(exception_, "Unobserved task exception");
    }
}

std::exception_ptr TaskStateBase::Exception() noexcept {
    if (Status() != TaskStatus::Faulted) return nullptr;
    MarkObserved();
    return exception_;
}

std::exception_ptr TaskStateBase::RawException() const noexcept {
    // exception_ is written before the release store of the status, so the acquire load in
    // IsCompleted makes it readable here without the mutex.
    return IsCompleted() ? exception_ : nullptr;
}

void TaskStateBase::ThrowIfNotSuccessful() {
    switch (Status()) {
        case TaskStatus::RanToCompletion:
            return;
        case TaskStatus::Running:
            throw std::logic_error("The task has not completed yet.");
        case TaskStatus::Faulted:
        case TaskStatus::Canceled:
            MarkObserved();
            std::rethrow_exception(exception_);
    }
}

bool TaskStateBase::TryAddContinuation(Continuation& c) {
    Continuation dropped;  // destroyed after the lock is released: it may own a frame
    std::lock_guard lock(mutex_);
    // This check and the push below share the mutex with TryComplete, so a continuation is either
    // in the list that completion swaps out or refused here, never lost between the two.
    if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
    if (producers_ == 0) {
        // Nobody is left to complete this task: keeping the continuation would only leak what it owns.
        dropped = std::move(c);
        // True although nothing was stored: c counts as taken, and a frame it owned is gone once
        // this returns.
        return true;
    }
    continuations_.push_back(std::move(c));
    return true;
}

void TaskStateBase::OnCompleted(Continuation c) {
    if (TryAddContinuation(c)) return;
    RunContinuation(c, MainThread::IsMainThread(), false);
}

void TaskStateBase::AddProducer() noexcept {
    std::lock_guard lock(mutex_);
    ++producers_;
}

void TaskStateBase::ReleaseProducer() noexcept {
    std::vector<Continuation> dropped;
    {
        std::lock_guard lock(mutex_);
        // With two producers, the first release leaves 1 and returns; the second leaves 0 and
        // drops the list, unless completion has already taken it.
        if (--producers_ > 0 || status_.load(std::memory_order_relaxed) != TaskStatus::Running) return;
        dropped.swap(continuations_);
    }
    // dropped goes out of scope here, outside the lock: the frames it owns are destroyed.
}

bool TaskStateBase::TrySetCanceled(std::exception_ptr cancellation) {
    // ThrowIfNotSuccessful rethrows whatever is stored, and rethrowing a null exception_ptr is
    // undefined, so a null is replaced first.
    if (!cancellation) cancellation = std::make_exception_ptr(OperationCanceledException());
    return TryComplete(TaskStatus::Canceled, std::move(cancellation), [] {});
}

bool TaskStateBase::TrySetException(std::exception_ptr fault) {
    if (!fault) fault = std::make_exception_ptr(std::invalid_argument("TrySetException with no exception"));
    return TryComplete(TaskStatus::Faulted, std::move(fault), [] {});
}

void TaskStateBase::Dispatch(std::vector<Continuation>& ready) {
    if (ready.empty()) return;
    const bool onMain = MainThread::IsMainThread();
    for (auto& c : ready)
        RunContinuation(c, onMain, runAsync_);
}

bool SuspendOn(TaskStateBase& state, std::coroutine_handle<> h) {
    // The continuation holds the only owner: once registered, another thread may resume (and finish) the
    // frame before we return, so nothing here may touch it afterwards.
    auto owner = std::make_shared<FrameOwner>(h);
    FrameOwner* raw = owner.get();
    // The shared_ptr is what lets the lambda fit in a std::function, which needs a copyable
    // callable, while FrameOwner cannot be copied.
    Continuation c{[owner = std::move(owner)] { owner->Resume(); }, MainThread::IsMainThread()};
    if (state.TryAddContinuation(c)) return true;
    // The refused c still owns the frame and would destroy it on return, just when the caller is
    // to go on running it.
    raw->Release();
    return false;
}

void PostResume(std::coroutine_handle<> h) {
    auto owner = std::make_shared<FrameOwner>(h);
    MainThread::Post([owner = std::move(owner)] { owner->Resume(); });
}

void ForgetState(const std::shared_ptr<TaskStateBase>& state, const SourceLocation& where) {
    if (!state || !state->MarkForgotten()) return;
    // Marked up front so that the destructor does not log the same fault again.
    state->MarkObserved();
    std::string context =
        std::string("Task.Forget at ") + where.file_name() + ":" + std::to_string(where.line());
    if (where.function_name() && *where.function_name())
        context += std::string(" in ") + where.function_name();
    // The state stores this continuation, so a shared_ptr here would be a cycle that keeps an
    // uncompleted task alive.
    std::weak_ptr<TaskStateBase> weak = state;
    state->OnCompleted({[weak, context = std::move(context)] {
                            auto s = weak.lock();
                            if (s && s->Status() == TaskStatus::Faulted)
                                Log::Exception(s->RawException(), context);
                        },
                        false});
}

}  // namespace engine::detail

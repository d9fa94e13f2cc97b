#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

namespace detail {

// Completes its result once every child has: with the earliest fault, else the earliest cancellation, else
// with finish(). Children are watched through continuations that point back here; a child that never
// completes keeps its continuation, so the result never completes either, as it should.
template <typename R>
class WhenAllCore {
  public:
    WhenAllCore(std::shared_ptr<TaskState<R>> result, size_t count, std::function<void(TaskState<R>&)> finish)
        : result_(std::move(result)), remaining_(count), finish_(std::move(finish)) {}

    void ChildDone(TaskStateBase& child) {
        std::exception_ptr fault, cancel;
        {
            std::lock_guard lock(mutex_);
            auto status = child.Status();
            if (status == TaskStatus::Faulted) {
                child.MarkObserved();  // this task carries the fault on
                if (!fault_) fault_ = child.RawException();
            } else if (status == TaskStatus::Canceled && !cancel_) {
                cancel_ = child.RawException();
            }
            if (--remaining_ > 0) return;
            fault = fault_;
            cancel = cancel_;
        }
        if (fault) {
            result_->TrySetException(std::move(fault));
        } else if (cancel) {
            result_->TrySetCanceled(std::move(cancel));
        } else {
            try {
                finish_(*result_.Get());
            } catch (...) {
                result_->TrySetException(std::current_exception());
            }
        }
    }

  private:
    ProducerRef<TaskState<R>> result_;
    std::mutex mutex_;
    size_t remaining_;
    std::exception_ptr fault_, cancel_;
    std::function<void(TaskState<R>&)> finish_;
};

template <typename R>
Task<R> WatchAll(const std::vector<std::shared_ptr<TaskStateBase>>& children,
                 std::function<void(TaskState<R>&)> finish) {
    for (const auto& c : children) {
        if (!c)
            return FromException<R>(std::make_exception_ptr(std::invalid_argument("WhenAll: empty task")));
    }
    auto result = std::make_shared<TaskState<R>>();
    Task<R> task(result);
    if (children.empty()) {
        finish(*result);
        return task;
    }
    auto core = std::make_shared<WhenAllCore<R>>(result, children.size(), std::move(finish));
    for (const auto& c : children) {
        // The child outlives its own continuation's run, so the raw pointer is safe.
        TaskStateBase* child = c.get();
        c->OnCompleted({[core, child] { core->ChildDone(*child); }, false});
    }
    return task;
}

template <typename R>
Task<R> WatchAny(const std::vector<std::shared_ptr<TaskStateBase>>& children,
                 std::function<void(TaskState<R>&, size_t)> pick) {
    if (children.empty()) {
        return FromException<R>(std::make_exception_ptr(std::invalid_argument("WhenAny: no tasks")));
    }
    for (const auto& c : children) {
        if (!c)
            return FromException<R>(std::make_exception_ptr(std::invalid_argument("WhenAny: empty task")));
    }
    auto result = std::make_shared<TaskState<R>>();
    Task<R> task(result);
    struct Core {
        ProducerRef<TaskState<R>> result;
        std::function<void(TaskState<R>&, size_t)> pick;
    };
    auto core = std::make_shared<Core>(Core{ProducerRef<TaskState<R>>(result), std::move(pick)});
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->OnCompleted({[core, i] {
                                      if (!core->result->IsCompleted()) core->pick(*core->result.Get(), i);
                                  },
                                  false});
    }
    return task;
}

template <typename T>
std::vector<std::shared_ptr<TaskStateBase>> StatesOf(const std::vector<Task<T>>& tasks) {
    std::vector<std::shared_ptr<TaskStateBase>> states;
    states.reserve(tasks.size());
    for (const auto& t : tasks)
        states.push_back(t.SharedState());
    return states;
}

}  // namespace detail

// Completes when every task has. Faulted with the earliest fault if any faulted (the others are not stopped
// and their faults count as observed), else Canceled if any was cancelled, else with every result in order.
template <typename T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    auto states = detail::StatesOf(tasks);
    return detail::WatchAll<std::vector<T>>(states,
                                            [tasks = std::move(tasks)](detail::TaskState<std::vector<T>>& r) {
                                                std::vector<T> values;
                                                values.reserve(tasks.size());
                                                for (const auto& t : tasks)
                                                    values.push_back(t.SharedState()->Get());
                                                r.TrySetResult(std::move(values));
                                            });
}

inline Task<> WhenAll(const std::vector<Task<>>& tasks) {
    return detail::WatchAll<void>(detail::StatesOf(tasks),
                                  [](detail::TaskState<void>& r) { r.TrySetResult(); });
}

// Tasks of any result types; read each result from its own task afterwards.
template <typename... Ts>
Task<> WhenAll(const Task<Ts>&... tasks) {
    std::vector<std::shared_ptr<detail::TaskStateBase>> states{tasks.SharedState()...};
    return detail::WatchAll<void>(states, [](detail::TaskState<void>& r) { r.TrySetResult(); });
}

// Completes with the first task to complete, whatever its state (it is not observed: await it to see its
// fault). An empty list gives a faulted task.
template <typename T>
Task<Task<T>> WhenAny(const std::vector<Task<T>>& tasks) {
    return detail::WatchAny<Task<T>>(
        detail::StatesOf(tasks),
        [tasks](detail::TaskState<Task<T>>& r, size_t i) { r.TrySetResult(tasks[i]); });
}

// The index of the first task to complete.
template <typename T>
Task<size_t> WhenAnyIndex(const std::vector<Task<T>>& tasks) {
    return detail::WatchAny<size_t>(detail::StatesOf(tasks),
                                    [](detail::TaskState<size_t>& r, size_t i) { r.TrySetResult(i); });
}

template <typename... Ts>
Task<size_t> WhenAnyIndex(const Task<Ts>&... tasks) {
    std::vector<std::shared_ptr<detail::TaskStateBase>> states{tasks.SharedState()...};
    return detail::WatchAny<size_t>(states,
                                    [](detail::TaskState<size_t>& r, size_t i) { r.TrySetResult(i); });
}

}  // namespace engine

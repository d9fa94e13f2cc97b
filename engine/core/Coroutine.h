#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/BlockPool.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class CoroutineState;

// What a running coroutine waits for before it resumes.
struct CoroutineWait {
    enum class Kind { None, Frame, ScaledTime, RealTime, Until, While, EndOfFrame, Child, Custom };
    Kind kind = Kind::None;
    long frame = 0;      // frame in which the wait began: every wait but end-of-frame needs a later frame
    double until = 0.0;  // for the time waits
    std::function<bool()> predicate;
    std::shared_ptr<CoroutineState> child;
};

// A resumable routine started on a behaviour: `Coroutine Blink() { ...; co_await WaitForSeconds{0.5f}; ...
// }`.
class Coroutine {
  public:
    struct promise_type {
        std::weak_ptr<CoroutineState> state;
        CoroutineWait wait;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames of one routine share a size, so a pool serves them without the heap once it has filled.
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    explicit Coroutine(Handle h) : handle_(h) {}
    Handle handle_{};
};

// The running instance of a coroutine, shared by the scheduler and every CoroutineHandle.
class CoroutineState {
  public:
    ~CoroutineState();
    bool IsRunning() const { return !done_ && !stopped_; }

  private:
    friend class CoroutineScheduler;
    friend class Behaviour;
    friend struct Coroutine::promise_type;
    Coroutine::Handle handle_{};
    Ref<Behaviour> owner_;
    bool done_ = false;
    bool stopped_ = false;
    bool executing_ = false;
};

class CoroutineHandle {
  public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && state_->IsRunning(); }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<CoroutineState>& State() const { return state_; }

    // Awaiting a handle waits for that coroutine to finish.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<CoroutineState> state_;
};

namespace detail {
struct CoroutineWaitAwaiter {
    CoroutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// The waits. Each but WaitForEndOfFrame resumes at the earliest in the next frame's coroutine pass.
struct WaitForFrame {
    detail::CoroutineWaitAwaiter operator co_await() const;
};
struct WaitForSeconds {
    float seconds;
    detail::CoroutineWaitAwaiter operator co_await() const;
};
struct WaitForSecondsRealtime {
    float seconds;
    detail::CoroutineWaitAwaiter operator co_await() const;
};
struct WaitForCondition {
    std::function<bool()> predicate;
    detail::CoroutineWaitAwaiter operator co_await() const;
};
struct WaitWhileCondition {
    std::function<bool()> predicate;
    detail::CoroutineWaitAwaiter operator co_await() const;
};
struct WaitForEndOfFrame {
    detail::CoroutineWaitAwaiter operator co_await() const;
};

// A custom wait: the coroutine resumes in the first pass where keepWaiting() is false.
class CustomYieldInstruction {
  public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};
detail::CoroutineWaitAwaiter operator co_await(std::shared_ptr<CustomYieldInstruction> instruction);

// Runs every started coroutine. One per world.
class CoroutineScheduler {
  public:
    std::shared_ptr<CoroutineState> Start(Behaviour& owner, Coroutine routine);
    void Stop(CoroutineState& state);
    void StopAllOf(const Behaviour& owner);
    void Tick();        // the coroutine pass of the frame
    void EndOfFrame();  // the end-of-frame pass
    void Clear();
    size_t Count() const { return running_.size(); }

  private:
    void Resume(CoroutineState& state);
    bool Ready(CoroutineState& state);
    void Pass(bool endOfFrame);
    void Compact();

    std::vector<std::shared_ptr<CoroutineState>> running_;
};

}  // namespace engine

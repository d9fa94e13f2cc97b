#pragma once

#include <atomic>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"

namespace engine {

namespace detail {

// One module's state as the engine keeps it. Constant-initialised, so that it works before any constructor
// of the program has run.
struct StateSlot {
    std::string_view name;
    void* (*make)();
    void (*release)(void*);  // destroys owned state; clears kept state in place
    bool kept = false;
    bool threads = false;  // runs threads of its own: stopped before anything else goes
    std::atomic<void*> instance{nullptr};
    StateSlot* nextRegistered = nullptr;
    bool registered = false;
};

bool RegisterState(StateSlot& slot);
void* MakeState(StateSlot& slot);

}  // namespace detail

// The state of an engine module, owned by the engine so that Engine::Initialize gives a truly fresh one: made
// when the engine starts (or on first use), destroyed by Engine::Shutdown after every scene object, in the
// reverse order of making. A module keeps its state in one struct and reaches it through
// EngineState<State>::Get(); nothing else of it outlives the engine.
//
// State that other threads touch (queues, schedulers, the journal), or that hot paths read without a pointer
// (frame time), says `static constexpr bool kKept = true` and has a Clear(): it is made once for the process
// and never freed, and the engine clears it in place (under the state's own lock) where it would destroy an
// owned one. A kept state that runs threads of its own (the worker pool) also says
// `static constexpr bool kRunsThreads = true`: it is cleared first, so that no thread of it runs while the
// rest go. A state may name itself with `static constexpr std::string_view kStateName`.
template <typename T>
class EngineState {
  public:
    static T& Get() {
        (void)registered_;
        if (void* p = slot_.instance.load(std::memory_order_acquire)) [[likely]]
            return *static_cast<T*>(p);
        return *static_cast<T*>(detail::MakeState(slot_));
    }
    // The state if it is made, else null (asks without making it).
    static T* Find() { return static_cast<T*>(slot_.instance.load(std::memory_order_acquire)); }

  private:
    static constexpr bool Kept() {
        if constexpr (requires { T::kKept; }) {
            return T::kKept;
        } else {
            return false;
        }
    }
    static constexpr bool RunsThreads() {
        if constexpr (requires { T::kRunsThreads; }) {
            return T::kRunsThreads;
        } else {
            return false;
        }
    }
    static constexpr std::string_view Name() {
        if constexpr (requires { T::kStateName; }) {
            return T::kStateName;
        } else {
            return TypeName<T>();
        }
    }
    static void* Make() { return new T(); }
    static void Release(void* p) {
        if constexpr (Kept()) {
            static_cast<T*>(p)->Clear();
        } else {
            delete static_cast<T*>(p);
        }
    }

    static_assert(!RunsThreads() || Kept(), "a state with threads of its own is kept and cleared in place");
    static inline detail::StateSlot slot_{Name(), &Make, &Release, Kept(), RunsThreads()};
    // Registered before main, so that Engine::Initialize makes every module's state up front.
    static inline const bool registered_ = detail::RegisterState(slot_);
};

// The engine's side of the states (Engine::Initialize and Engine::Shutdown use it; tests may look).
class EngineStates {
  public:
    // Makes every registered state not yet made, in order of registration.
    static void MakeAll();
    // Clears the states that run threads of their own: afterwards no engine thread runs.
    static void StopThreads();
    // Stops the threads, then destroys the owned states and clears the kept ones, newest first. A
    // destructor that makes a state anew gets it destroyed too.
    static void ReleaseAll();
    // Names of the states made now, oldest first.
    static std::vector<std::string_view> Made();
    static size_t OwnedCount();
};

}  // namespace engine

#pragma once

#include <atomic>
#include <mutex>

namespace Zendrel::Core {

// A process-wide singleton of a plain class, created on first use and never destroyed:
// `class RemoteConfigManager : public ASingleton<RemoteConfigManager>`. T needs a default constructor that
// ASingleton<T> can reach (public, or private with ASingleton<T> as a friend).
template <typename T>
class ASingleton {
  public:
    static T& Instance() {
        EnsureInstanceExists();
        return *_instance.load(std::memory_order_acquire);
    }
    // Never creates the instance.
    static bool InstanceExists() { return _instance.load(std::memory_order_acquire) != nullptr; }
    // Creates the instance when there is none; start-up code calls it to create a service without using it.
    static void EnsureInstanceExists() {
        if (_instance.load(std::memory_order_acquire)) return;
        std::lock_guard lock(_creationLock);
        if (!_instance.load(std::memory_order_relaxed)) _instance.store(new T(), std::memory_order_release);
    }

    // Tests only: destroys the instance so that the next use creates a fresh one. Nothing may still use it.
    static void ResetInstanceForTests() {
        std::lock_guard lock(_creationLock);
        delete _instance.exchange(nullptr, std::memory_order_acq_rel);
    }

  protected:
    ASingleton() = default;
    ~ASingleton() = default;

  private:
    // Deliberately never freed: a service lives until the process ends, and nothing runs its destructor
    // while static objects it may use are being torn down.
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _creationLock;
};

}  // namespace Zendrel::Core

#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Behaviour.h"

namespace Zendrel::RemoteConfig {

// Sends custom signals through the native helper and matches its later replies to the waiting requests. A
// request takes the next id; its reply arrives as a message to the scene object "CustomSignalsBridge" with
// the id (accepted) or the id, "|" and an error text (refused). Sends may come from any thread; replies are
// handled on the main thread, and completing a request never runs the waiting code inside the reply.
//
// The bridge sets no time limit: a request whose reply never comes stays pending (the pre-fetch hook runner
// bounds its own wait).
class CustomSignalsBridge {
  public:
    static constexpr const char* kReceiverObjectName = "CustomSignalsBridge";

    // The scene component that receives the native replies.
    class Receiver : public engine::Behaviour {
      public:
        void Awake() override;
        void OnDestroy() override;
        // The reply handler. A payload whose id part is not a 32-bit integer is ignored silently.
        void OnComplete(const std::string& payload);

      private:
        uint64_t _registration = 0;
    };

    // Run-on-load hook of the before-first-scene phase.
    static void InitializeReceiver();
    // Adds InitializeReceiver to the before-first-scene phase.
    static void RegisterLoadHooks();
    // Main thread. Creates the receiver object (kept across scene loads) unless it exists.
    static void EnsureReceiver();

    // Throws InvalidOperationException at once, registering nothing, when the receiver does not exist yet.
    static engine::Task<bool> SetCustomSignalsAsync(const std::string& signalsJson);
    static engine::Task<bool> SetAndroid(const std::string& signalsJson);

    // The next id (the first of the process is 1) and its waiting source, stored as pending.
    static std::pair<int32_t, engine::TaskCompletionSource<bool>> Register();
    // Completes the pending request: true when error is empty, else a failure with the error text (logged).
    // An unknown or already completed id logs a warning and changes nothing.
    static void Complete(int32_t callbackId, const std::string& error);
    static void ThrowIfReceiverMissing();

    static size_t PendingCount();
    static bool ReceiverReady() { return s_receiverReady.load(); }
    // Tests only: no pending requests, ids from 1 again, no receiver.
    static void ResetForTests();

  private:
    static inline std::mutex s_pendingLock;
    static inline std::unordered_map<int32_t, engine::TaskCompletionSource<bool>> s_pending;
    static inline std::atomic<int32_t> s_nextId{0};
    static inline std::atomic<bool> s_receiverReady{false};
};

}  // namespace Zendrel::RemoteConfig

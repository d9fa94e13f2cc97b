#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/async/CancellationToken.h"

namespace Zendrel::Core {

// The SDK's quit flag and the process-wide quit token that stops its background work.
class ApplicationUtils {
  public:
    // Adds Initialize as a hook of the earliest start-up phase. The program calls it once before running the
    // load hooks (a static library cannot register itself reliably).
    static void RegisterLoadHooks();

    // Start-up hook: clears the quit flag, replaces the quit source with a new one and listens for the
    // engine's quitting event.
    static void Initialize();
    // Sets the quit flag, cancels the quit source (tasks given the token end as cancelled), disposes it and
    // stops listening.
    static void OnQuitting();

    // True from the moment the application begins to quit (ours or the engine's flag).
    static bool IsQuitting();

    // The current source's token; creates a source when none exists yet. Once quitting has begun the token
    // is already cancelled.
    static engine::CancellationToken QuitCancellationToken();

    // Tests only: back to the state before start-up (no source, not quitting, not listening).
    static void ResetForTests();

  private:
    static std::shared_ptr<engine::CancellationTokenSource> Source();

    static inline std::atomic<bool> _isQuitting{false};
    static inline std::mutex _lock;
    static inline std::shared_ptr<engine::CancellationTokenSource> _quitCancellationTokenSource;
    static inline int _quittingListener = 0;
};

}  // namespace Zendrel::Core

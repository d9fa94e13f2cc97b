#pragma once

#include "engine/async/CancellationToken.h"

namespace engine {

// The process-wide token cancelled when the program quits.
class QuitToken {
  public:
    static CancellationToken Token();
    static bool IsCancellationRequested();
    // The program calls this once at quit; registrations run on the calling thread.
    static void Cancel();
    // A fresh, uncancelled token; the old source is disposed (its registrations are dropped).
    static void ResetForTests();
};

}  // namespace engine

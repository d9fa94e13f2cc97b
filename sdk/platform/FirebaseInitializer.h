#pragma once

#include "engine/async/Task.h"
#include "sdk/core/ASingletonInitializable.h"

namespace Zendrel::Platform {

// The platform bootstrap gate: ready only once the platform's dependency check reports its dependencies
// available. Remote configuration, platform analytics, crash reporting and push messaging all wait for it; in
// a run where the check fails it never opens.
class FirebaseInitializer : public Core::ASingletonInitializable<FirebaseInitializer> {
  public:
    FirebaseInitializer() = default;

    // Run-on-load hook of the after-first-scene phase. A failure of the check itself is logged as an
    // unhandled failure and leaves the gate closed.
    static void RuntimeInitialize();
    // Adds RuntimeInitialize to the after-first-scene phase.
    static void RegisterLoadHooks();

    // Opens the gate when the check answers available; otherwise logs
    // "Failed to initialize Firebase. DependencyStatus = <name>" and leaves it closed. Nothing retries.
    engine::Task<> InitializeAsync();
};

}  // namespace Zendrel::Platform

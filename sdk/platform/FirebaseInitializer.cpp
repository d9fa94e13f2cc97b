/*
 * Runs the platform dependency check at start-up and opens the gate that the other platform
 * services wait on. The hook starts InitializeAsync without waiting for it, and its outcome shows
 * only in the gate's state and the log.
 */
#include "sdk/platform/FirebaseInitializer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/core/TaskExtensions.h"
#include "services/Services.h"

namespace Zendrel::Platform {

void FirebaseInitializer::RuntimeInitialize() {
    Core::TaskExtensions::Forget(Instance().InitializeAsync());
}

void FirebaseInitializer::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad,
                                   &FirebaseInitializer::RuntimeInitialize);
}

engine::Task<> FirebaseInitializer::InitializeAsync() {
    auto check = services::Services::PlatformDependencies();
    // Thrown inside the coroutine, so it ends the task as a failure instead of reaching the caller
    // directly.
    if (!check) throw std::runtime_error("No platform dependency check");
    const services::DependencyStatus status = co_await check->CheckAndFixDependenciesAsync();
    if (status == services::DependencyStatus::Available) {
        SetIsInitialized(true);
        co_return;
    }
    // The task still completes normally here, so code that awaits it must look at the gate to
    // learn whether Firebase is available.
    engine::Log::Error(std::string("Failed to initialize Firebase. DependencyStatus = ") +
                       services::ToString(status));
}

}  // namespace Zendrel::Platform

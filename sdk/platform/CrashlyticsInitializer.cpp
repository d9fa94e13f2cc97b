/*
 * Feeds the crash reporting service once the Firebase gate opens. The load hook queues
 * OnGateOpened, which adds the low-memory and scene listeners and then sends the report for this
 * app version. The listener ids double as flags: zero means not listening.
 */
#include "sdk/platform/CrashlyticsInitializer.h"

#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/platform/FirebaseInitializer.h"
#include "services/Services.h"

namespace Zendrel::Platform {

// The default argument for the place is evaluated at the caller, so the trace names the function,
// file and line of the throw and not this constructor. It has the form "at function (file:line)".
CrashlyticsInitializer::CrashlyticsInitializedMessage::CrashlyticsInitializedMessage(
    const std::string& message, std::source_location where)
    : std::runtime_error(message),
      _trace(std::string("at ") + where.function_name() + " (" + where.file_name() + ":" +
             std::to_string(where.line()) + ")") {}

void CrashlyticsInitializer::RuntimeInitialize() {
    Core::IInitializableExtensions::RunOnInitialized(FirebaseInitializer::Instance(),
                                                     &CrashlyticsInitializer::OnGateOpened);
}

void CrashlyticsInitializer::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::AfterSceneLoad,
                                   &CrashlyticsInitializer::RuntimeInitialize);
}

void CrashlyticsInitializer::OnGateOpened() {
    // Each listener is guarded by its own id, so opening the gate again adds no second one and low
    // memory or a scene change is logged once.
    if (s_lowMemoryListener == 0)
        s_lowMemoryListener = engine::Application::AddLowMemoryListener(&OnLowMemory);
    if (s_sceneListener == 0) {
        // Recorded before listening because the loaded event passes only the new scene's name; the
        // previous one has to be remembered here.
        s_currentScene = engine::SceneManager::activeSceneName();
        s_sceneListener = engine::SceneManager::AddLoadedListener([](const std::string& next) {
            // Stores the new name and takes out the old: with "Menu" remembered and "Level1"
            // loaded, current is "Menu" and s_currentScene becomes "Level1".
            const std::string current = std::exchange(s_currentScene, next);
            OnSceneChanged(current, next);
        });
    }
    SendInitializedMessage();
}

void CrashlyticsInitializer::OnLowMemory() {
    services::Services::CrashReporting()->Log("Warning: Low memory!");
}

void CrashlyticsInitializer::OnSceneChanged(const std::string& /*current*/, const std::string& next) {
    services::Services::CrashReporting()->Log("Scene changed: " + next);
}

void CrashlyticsInitializer::SendInitializedMessage() {
    const std::string version = engine::Application::version();
    auto& preferences = engine::Preferences::Instance();
    // A device with no stored version reads as "", which differs from any non-empty version, so
    // the first run reports. An update from "1.0" to "1.1" reports again, and further starts of
    // "1.1" return here.
    if (preferences.GetString(kLastAppVersionKey, "") == version) return;
    try {
        // Thrown and caught on the spot, so the service gets a handled exception with a type name,
        // a message and a trace while the game carries on.
        throw CrashlyticsInitializedMessage("Crashlytics initialized");
    } catch (const CrashlyticsInitializedMessage& e) {
        services::Services::CrashReporting()->LogException(engine::ExceptionTypeName(e), e.what(), e.Trace());
    }
    // Stored only after the report has been handed over: if that call throws, the version stays
    // unrecorded and a later start tries again.
    preferences.SetString(kLastAppVersionKey, version);
    preferences.Save();
}

// The version in the preferences is left alone, so a test that expects the report again must clear
// that key itself.
void CrashlyticsInitializer::ResetForTests() {
    if (s_lowMemoryListener != 0) engine::Application::RemoveListener(s_lowMemoryListener);
    if (s_sceneListener != 0) engine::SceneManager::RemoveLoadedListener(s_sceneListener);
    s_lowMemoryListener = 0;
    s_sceneListener = 0;
    s_currentScene.clear();
}

}  // namespace Zendrel::Platform

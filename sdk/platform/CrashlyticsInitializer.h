#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace Zendrel::Platform {

// Crash reporting's start-up, once the bootstrap gate opens: breadcrumb lines on low memory and on each scene
// change, and one handled report per installed app version.
class CrashlyticsInitializer {
  public:
    static constexpr const char* kLastAppVersionKey = "CrashlyticsInitializer.LastAppVersion";

    // The handled report's failure type; it carries the place it was raised as its trace.
    class CrashlyticsInitializedMessage : public std::runtime_error {
      public:
        explicit CrashlyticsInitializedMessage(const std::string& message,
                                               std::source_location where = std::source_location::current());
        const std::string& Trace() const { return _trace; }

      private:
        std::string _trace;
    };

    // Run-on-load hook of the after-first-scene phase: waits for the gate, then listens and reports.
    static void RuntimeInitialize();
    // Adds RuntimeInitialize to the after-first-scene phase.
    static void RegisterLoadHooks();

    static void OnLowMemory();
    static void OnSceneChanged(const std::string& current, const std::string& next);
    // Reports "Crashlytics initialized" once per app version, remembered in the device preferences.
    static void SendInitializedMessage();

    // Tests only: stops listening.
    static void ResetForTests();

  private:
    static void OnGateOpened();

    static inline int s_lowMemoryListener = 0;
    static inline int s_sceneListener = 0;
    static inline std::string s_currentScene;
};

}  // namespace Zendrel::Platform

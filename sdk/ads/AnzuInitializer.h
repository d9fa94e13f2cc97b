#pragma once

namespace Zendrel::Ads {

// The one start of the billboard ad SDK in a process, asked for by the first billboard placement allowed to
// start its provider.
class AnzuInitializer {
  public:
    static void Initialize();
    // At subsystem registration: every process starts with the request cleared.
    static void Reset();
    // Adds Reset to the subsystem-registration phase.
    static void RegisterLoadHooks();
    static bool InitializationRequested() { return _initializationRequested; }

  private:
    static inline bool _initializationRequested = false;
};

}  // namespace Zendrel::Ads

#pragma once

#include <memory>

#include "sdk/remoteconfig/RemoteConfigValue.h"

// The game's in-code defaults of remote configuration, installed once as the manager's DefaultValues, so that
// every key has a value from the first look-up on, also on a device that has never reached the service.
class RemoteConfig {
  public:
    // Run-on-load hook of the after-first-scene phase: takes the manager (creating it on first use) and
    // installs the defaults, built once per process.
    static void InitializeRemoteConfig();

    // The defaults table. Date windows run from 00:00 of their first day to 00:00 of their last day of the
    // current year (the device's local date when they are built).
    static std::shared_ptr<Zendrel::RemoteConfig::RemoteConfigValues> BuildDefaults();

    // The start-up hooks of remote configuration as the game ships it: the SDK's quit token, this class's
    // defaults, the manager, the custom-signals receiver and the platform bootstrap gate with crash reporting
    // and push messaging.
    // The program calls it once, before running the load hooks.
    static void RegisterLoadHooks();

    // Tests only: the next InitializeRemoteConfig builds the table again.
    static void ResetForTests();
};

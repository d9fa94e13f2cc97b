/*
 * Replaces the process-wide remote-configuration manager with one that holds only a test's own
 * values, and drops it again when the object goes out of scope.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "sdk/remoteconfig/RemoteConfigValue.h"

// Remote configuration answering only from the values given (no remote provider), for one test.
class RemoteDefaults {
  public:
    RemoteDefaults() { Set({}); }
    RemoteDefaults(
        std::initializer_list<std::pair<const std::string, Zendrel::RemoteConfig::RemoteConfigValue>>
            values) {
        Set(Zendrel::RemoteConfig::RemoteConfigValues(values));
    }
    ~RemoteDefaults() {
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
    }
    // A copy's destructor would reset the manager while the original is still in use.
    RemoteDefaults(const RemoteDefaults&) = delete;
    RemoteDefaults& operator=(const RemoteDefaults&) = delete;

    static void Set(Zendrel::RemoteConfig::RemoteConfigValues values) {
        // The old manager goes first, so values from an earlier Set do not linger; a second object
        // therefore replaces the first one's values instead of adding to them.
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(
            std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>(std::move(values)));
    }
};

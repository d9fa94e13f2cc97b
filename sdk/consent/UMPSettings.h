#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"

// The consent service's debug settings, "UMPSettings" under the settings folder. The consent flow never
// passes them: a debug geography in a shipped build would show every player the wrong form.
class UMPSettings {
  public:
    static constexpr const char* kName = "UMPSettings";

    // The service's debug geography: "Disabled", "EEA", "NotEEA".
    const std::string& DebugGeography() const { return _debugGeography; }
    const std::vector<std::string>& TestDeviceHashedIds() const { return _testDeviceHashedIds; }

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"_debugGeography", &UMPSettings::_debugGeography},
                          engine::JsonField{"_testDeviceHashedIds", &UMPSettings::_testDeviceHashedIds}};
    }

  private:
    std::string _debugGeography = "Disabled";
    std::vector<std::string> _testDeviceHashedIds;
};

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sdk/remoteconfig/RemoteConfigValue.h"

namespace Zendrel::RemoteConfig {

// Targeting attributes for the remote service, in the order they are written ("days_since_install" -> 3).
using CustomSignals = std::vector<std::pair<std::string, RemoteConfigValue>>;

// The signals as one compact JSON object for the native helper.
class CustomSignalsSerializer {
  public:
    // Texts as strings, 32- and 64-bit integers as integers, floats and doubles in shortest round-trip form
    // always with a point or an exponent (2 is 2.0), absent values as null. An empty key, or a value of any
    // other kind (a boolean, a date window...), is skipped with a warning. A key given twice keeps its first
    // place and its last value. No signals give {}.
    static std::string Serialize(const CustomSignals& signals);
};

}  // namespace Zendrel::RemoteConfig

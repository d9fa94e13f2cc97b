#pragma once

#include <map>
#include <string>

#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Analytics {

// The A/B-test variants the remote service assigned, read from activated keys that begin with the prefix.
class AbTestAttribution {
  public:
    static constexpr const char* Prefix = "_abt_";

    // Every key longer than the prefix that begins with it, without the prefix, with its text value. An
    // absent map gives an empty one.
    static ParameterMap ExtractParameters(const std::map<std::string, std::string>* values);
};

}  // namespace Zendrel::Analytics

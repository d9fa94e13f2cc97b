#pragma once

#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Analytics {

class DictionaryExtensions {
  public:
    // Stores every entry of from into target, replacing entries of the same key; an absent from does nothing.
    static void UnionWith(AnalyticsParameters& target, const AnalyticsParameters* from) {
        if (!from) return;
        for (const auto& [key, value] : *from)
            target.Set(key, value);
    }
};

}  // namespace Zendrel::Analytics

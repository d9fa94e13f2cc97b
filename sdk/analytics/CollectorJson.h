#pragma once

#include <string>

#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Analytics::Collector {

// The collector's own compact JSON writer, with fixed rules that do not depend on any JSON library:
// members with an absent value are left out; floating numbers in their shortest invariant form with a point
// or an exponent (3.0, 0.1, 1E+20), null when not finite; values nested deeper than MaxDepth are null;
// strings escape only the quote, the backslash and control characters (\b \t \n \f \r, others as \u00xx), and
// keep every other character (the slash, non-ASCII text) as it is.
class CollectorJson {
  public:
    static constexpr int MaxDepth = 32;

    static std::string SerializeObject(const AnalyticsParameters& members);

    static void AppendString(std::string& out, std::string_view text);
    // A value at depth (a member of the top object is at depth 1).
    static void AppendValue(std::string& out, const AnalyticsValue& value, int depth);
};

}  // namespace Zendrel::Analytics::Collector

#pragma once

#include <map>
#include <string>
#include <vector>

namespace Zendrel::Ads::Internal {

// Reads no-fill cooldown entries "<ad unit>_<whole seconds>s" (the id may hold underscores; a capital S does
// not match). Other entries, and numbers too large for a duration, are ignored; the first entry of an id
// wins.
class AdUnitCooldownParser {
  public:
    static std::map<std::string, double> Parse(const std::vector<std::string>& cooldowns);
};

}  // namespace Zendrel::Ads::Internal

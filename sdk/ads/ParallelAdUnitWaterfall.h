#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdUnitWaterfall.h"

namespace Zendrel::Ads::Internal {

// Waterfalls loaded side by side; never holds an empty one. Waterfalls are shared so that a routine still
// working on one after the set was replaced works on that old waterfall, not on freed memory.
class ParallelAdUnitWaterfall {
  public:
    using Waterfall = std::shared_ptr<AdUnitWaterfall>;

    const std::vector<Waterfall>& Waterfalls() const { return _waterfalls; }
    bool IsEmpty() const { return _waterfalls.empty(); }
    bool IsParallel() const { return _waterfalls.size() > 1; }

    // One waterfall per group, kept only when it has a unit.
    void Set(const std::vector<std::vector<std::string>>& groups);
    void SetFromSingle(const std::vector<std::string>& adUnits) { Set({adUnits}); }

    // The current unit of each waterfall, in order.
    std::vector<std::string> CurrentAdUnits() const;
    // The first waterfall that holds the id; none when no waterfall does.
    Waterfall TryGetWaterfallForAdUnit(const std::string& adUnit) const;
    // MoveNext of the waterfall that holds the id; false when none does.
    bool MoveNext(const std::string& adUnit);
    void MoveToFirst();
    // Every unit of every waterfall, waterfall by waterfall (repeats included).
    std::vector<std::string> AllAdUnits() const;

  private:
    std::vector<Waterfall> _waterfalls;
};

}  // namespace Zendrel::Ads::Internal

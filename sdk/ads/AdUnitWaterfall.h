#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zendrel::Ads::Internal {

// An ordered list of ad units tried one at a time from a current position. Blank ids never enter; ids are
// kept as given (not trimmed), a repeated id once for every time it is given.
class AdUnitWaterfall {
  public:
    AdUnitWaterfall() = default;
    explicit AdUnitWaterfall(const std::vector<std::string>& adUnits) { SetAdUnits(adUnits); }

    // Empties the list, goes back to the first position and appends every id that is not blank, in order.
    void SetAdUnits(const std::vector<std::string>& adUnits);

    // The unit at the current position; none for an empty list.
    std::optional<std::string> Current() const;
    size_t CurrentIndex() const { return _currentIndex; }
    // One position on; false when that wrapped back to the first (always on an empty or one-unit list).
    bool MoveNext();
    void MoveToFirst() { _currentIndex = 0; }
    // The first unit, in list order, for which the predicate holds; the first position when none does.
    void MoveToFirstReady(const std::function<bool(const std::string&)>& isReady);
    // Whether the first position of the id is the last position.
    bool IsLast(const std::string& adUnit) const;
    bool Contains(const std::string& adUnit) const;

    size_t Count() const { return _adUnits.size(); }
    const std::string& operator[](size_t index) const { return _adUnits[index]; }
    std::vector<std::string>::const_iterator begin() const { return _adUnits.begin(); }
    std::vector<std::string>::const_iterator end() const { return _adUnits.end(); }

  private:
    std::vector<std::string> _adUnits;
    size_t _currentIndex = 0;
};

}  // namespace Zendrel::Ads::Internal

#pragma once

namespace Zendrel::Core {

// A component of a canvas panel that lays out its rectangle or its children (a list, a fitter).
// ForceRebuildLayout calls it; the canvas itself computes rectangles on demand and needs no rebuild.
class ILayoutRebuildable {
  public:
    virtual ~ILayoutRebuildable() = default;
    virtual void RebuildLayout() = 0;
};

}  // namespace Zendrel::Core

#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/Pivot.h"

namespace engine::ui {

enum class GridArrangement { Horizontal, Vertical };
// None keeps sibling order; Alphabetic sorts by name; Custom uses the comparator.
enum class GridSorting { None, Alphabetic, Custom };

// Lays its children out in cells: Horizontal fills a row of maxPerLine cells (0: one row) and goes on
// below; Vertical fills a column and goes on to the right. The pivot says which corner (or the centre) of
// the whole arrangement sits at the grid's position. Reposition runs in Start, and whenever called or
// flagged with repositionNow (handled in the next Update).
class Grid : public Behaviour {
  public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    GridSorting sorting = GridSorting::None;
    std::function<bool(const Transform&, const Transform&)> comparator;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    Pivot pivot = Pivot::TopLeft;
    // Inactive children take no cell.
    bool hideInactive = true;
    bool repositionNow = false;
    DelegateList onReposition;

    void Start() override;
    void Update() override;

    void Reposition();
    // The children that take cells, in cell order.
    std::vector<Transform*> GetChildList() const;
};

}  // namespace engine::ui

/*
 * Gives each listed child a cell in one pass, then shifts the whole block by the pivot in a
 * second. Start and a set repositionNow both lead to Reposition, which takes its children and
 * their order from GetChildList and runs onReposition last.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

void Grid::Start() {
    Reposition();
}

void Grid::Update() {
    if (repositionNow) Reposition();
}

std::vector<Transform*> Grid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().IsAlive()) continue;
        if (hideInactive && !child->gameObject().activeSelf()) continue;
        list.push_back(child);
    }
    if (sorting == GridSorting::Alphabetic) {
        // The sort is stable, so children with equal names keep their sibling order.
        std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
            return a->gameObject().name() < b->gameObject().name();
        });
    } else if (sorting == GridSorting::Custom && comparator) {
        std::stable_sort(list.begin(), list.end(),
                         [this](const Transform* a, const Transform* b) { return comparator(*a, *b); });
    }
    return list;
}

void Grid::Reposition() {
    // Cleared first, so a delegate in onReposition can set it again for a later Update.
    repositionNow = false;
    const std::vector<Transform*> list = GetChildList();
    const int perLine = maxPerLine > 0 ? maxPerLine : static_cast<int>(list.size());
    int x = 0, y = 0, maxX = 0, maxY = 0;
    for (Transform* t : list) {
        const Vector3 old = t->localPosition();
        t->setLocalPosition(
            Vector3(cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), old.z));
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (arrangement == GridArrangement::Horizontal) {
            // With maxPerLine 3, five children take (0,0), (1,0), (2,0), (0,1) and (1,1), leaving
            // maxX 2 and maxY 1.
            if (++x >= perLine && perLine > 0) {
                x = 0;
                ++y;
            }
        } else if (++y >= perLine && perLine > 0) {
            y = 0;
            ++x;
        }
    }
    // Shift the whole block so that the pivot's corner of it sits at the grid's position.
    const Vector2 po = PivotOffset(pivot);
    // With cellWidth 200, maxX 2 and po.x 0.5, fx is 200 and the middle column lands at x 0.
    const float fx = Mathf::Lerp(0.0f, cellWidth * static_cast<float>(maxX), po.x);
    const float fy = Mathf::Lerp(-cellHeight * static_cast<float>(maxY), 0.0f, po.y);
    if (fx != 0.0f || fy != 0.0f) {
        for (Transform* t : list)
            t->setLocalPosition(t->localPosition() - Vector3(fx, fy, 0.0f));
    }
    onReposition.Execute();
}

}  // namespace engine::ui

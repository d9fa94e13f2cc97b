#pragma once

#include "engine/math/Vector2.h"

namespace engine::ui {

// Where a widget's position sits on its rectangle.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as a fraction of the size from the bottom left: TopLeft is (0, 1), Center (0.5, 0.5).
Vector2 PivotOffset(Pivot pivot);
// The named pivot nearest to an offset.
Pivot PivotFromOffset(Vector2 offset);
const char* PivotName(Pivot pivot);

}  // namespace engine::ui

/*
 * Converts between the nine named pivots, their fractional offsets and their printable names;
 * PivotFromOffset() undoes PivotOffset() for a named pivot and rounds other offsets to one.
 */
#include "engine/ui/Pivot.h"

namespace engine::ui {

Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    // Only a value outside the enum gets here, and it is treated as Center.
    return {0.5f, 0.5f};
}

Pivot PivotFromOffset(Vector2 offset) {
    // The limits lie halfway between the named fractions 0, 0.5 and 1. Exactly 0.25 or 0.75 goes
    // to the middle, and values below 0 or above 1 land in the outer columns.
    const int col = offset.x < 0.25f ? 0 : (offset.x > 0.75f ? 2 : 1);
    // Rows count down from the top while y grows upwards, so the comparison is reversed: (0.8,
    // 0.9) gives row 0 and column 2, which is TopRight.
    const int row = offset.y > 0.75f ? 0 : (offset.y < 0.25f ? 2 : 1);
    static constexpr Pivot kTable[3][3] = {{Pivot::TopLeft, Pivot::Top, Pivot::TopRight},
                                           {Pivot::Left, Pivot::Center, Pivot::Right},
                                           {Pivot::BottomLeft, Pivot::Bottom, Pivot::BottomRight}};
    return kTable[row][col];
}

const char* PivotName(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return "TopLeft";
        case Pivot::Top:
            return "Top";
        case Pivot::TopRight:
            return "TopRight";
        case Pivot::Left:
            return "Left";
        case Pivot::Center:
            return "Center";
        case Pivot::Right:
            return "Right";
        case Pivot::BottomLeft:
            return "BottomLeft";
        case Pivot::Bottom:
            return "Bottom";
        case Pivot::BottomRight:
            return "BottomRight";
    }
    return "Center";
}

}  // namespace engine::ui

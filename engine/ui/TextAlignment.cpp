/*
 * Gives an alignment's name as a string literal, which the caller must not free; a value outside
 * the enum gives "Automatic".
 */
#include "engine/ui/TextAlignment.h"

namespace engine::ui {

const char* AlignmentName(Alignment a) {
    switch (a) {
        case Alignment::Automatic:
            return "Automatic";
        case Alignment::Left:
            return "Left";
        case Alignment::Center:
            return "Center";
        case Alignment::Right:
            return "Right";
        case Alignment::Justified:
            return "Justified";
    }
    return "Automatic";
}

}  // namespace engine::ui

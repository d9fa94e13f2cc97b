#pragma once

namespace engine::ui {

// Horizontal alignment of text inside its rectangle. Automatic follows the pivot.
enum class Alignment { Automatic, Left, Center, Right, Justified };

const char* AlignmentName(Alignment a);

}  // namespace engine::ui

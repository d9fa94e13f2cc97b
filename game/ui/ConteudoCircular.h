#pragma once

#include "engine/core/Behaviour.h"

// Marks content below a scroll view that recycles its items while it scrolls (a wrapping list). A drag
// router that goes inactive mid-drag leaves such a view pressed, since the item that went away comes back
// as another one. Wrapping lists derive from it.
class ConteudoCircular : public engine::Behaviour {};

#pragma once

// One box type for the whole engine: physics and render share engine/physics/Bounds.h (header only, like
// Ray).
#include "engine/physics/Bounds.h"

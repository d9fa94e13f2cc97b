#include "engine/render/Light.h"

// Everything is inline; the source keeps the one-pair-per-class layout.

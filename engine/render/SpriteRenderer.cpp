#include "engine/render/SpriteRenderer.h"

// Everything is inline; the source keeps the one-pair-per-class layout.

/*
 * Copies a colour with another alpha, which is not clamped here.
 */
#pragma once

#include "engine/math/Color.h"

class ColorExtensions {
  public:
    static constexpr engine::Color WithAlpha(engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
};

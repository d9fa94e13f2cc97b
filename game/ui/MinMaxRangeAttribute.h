#pragma once

// The limits an editor would offer for a min-max range field. Scene builders may read it; the game's code
// does not.
struct MinMaxRangeAttribute {
    float minLimit = 0.0f;
    float maxLimit = 1.0f;

    constexpr MinMaxRangeAttribute(float minimum, float maximum) : minLimit(minimum), maxLimit(maximum) {}
};

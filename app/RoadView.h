#pragma once

#include <vector>

#include "app/SeenObject.h"

namespace app {

// The road as the bot reads it from the screen: the car, the road's speed and the things on screen.
struct RoadView {
    float carX = 0.0f;
    float carZ = -6.0f;
    std::vector<SeenObject> objects;
    // Units a second at which the road passes under the car.
    float roadSpeed = 10.0f;
    // How far from the middle the car may go: narrower on a raised deck, from when the deck reaches the car
    // until it has passed, in seconds from now.
    float limitX = 4.5f;
    float limitFrom = 0.0f;
    float limitUntil = 1e9f;
    // The car's life bar, full at 1: the emptier, the more a hit weighs.
    float life = 1.0f;
};

}  // namespace app

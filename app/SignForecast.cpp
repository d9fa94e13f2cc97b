#include "app/SignForecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

// Signs that show this close together show together (frames round the times).
constexpr float kTogether = 0.05f;

}  // namespace

float SignForecast::ShowsIn(std::span<const Sign> shown, std::span<const float> waiting, float x) {
    if (shown.empty()) return -1.0f;
    // The pace: the shortest gap between two signs that did not show together.
    float pace = std::numeric_limits<float>::infinity();
    const Sign* newest = &shown.front();
    for (const auto& a : shown) {
        if (a.age < newest->age) newest = &a;
        for (const auto& b : shown) {
            const float gap = a.age - b.age;
            if (gap > kTogether) pace = std::min(pace, gap);
        }
    }
    if (!std::isfinite(pace)) return -1.0f;
    // Its turn: after every waiting missile nearer the newest sign.
    const float distance = std::fabs(x - newest->x);
    int turn = 1;
    for (float w : waiting)
        if (std::fabs(w - newest->x) < distance - 0.01f) ++turn;
    return std::max(0.0f, pace * static_cast<float>(turn) - newest->age);
}

}  // namespace app

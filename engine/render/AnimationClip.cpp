#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e{time, std::move(functionName)};
    // Kept in time order (stable for equal times) so that events fire in the order they sit on the clip.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& other) { return t < other.time; });
    events.insert(at, std::move(e));
    return *this;
}

}  // namespace engine

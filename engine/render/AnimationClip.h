#pragma once

#include <string>
#include <vector>

namespace engine {

// A method called by name when a clip's time passes `time` seconds.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

// What an animator state plays: only its timing matters here (the front end would sample the curves).
struct AnimationClip {
    // A clip without a length plays as one second, as an empty state does.
    static constexpr float kEmptyLength = 1.0f;

    std::string name;
    float length = kEmptyLength;
    bool loop = false;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping = false)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    AnimationClip& AddEvent(float time, std::string functionName);
    float effectiveLength() const { return length > 0.0f ? length : kEmptyLength; }
};

}  // namespace engine

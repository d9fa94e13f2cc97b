#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where one animator layer is: its state, how far through and how long the clip is.
struct AnimatorStateInfo {
    std::string name;      // the state's short name, empty when there is none
    std::string fullPath;  // "<layer name>.<state name>"
    int layer = 0;
    // Clip time over clip length; keeps growing past 1 (the whole part counts loops, or says a clip ended).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // True for the short name or the full path.
    bool IsName(std::string_view stateName) const;
};

}  // namespace engine

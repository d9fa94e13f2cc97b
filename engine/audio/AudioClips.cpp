/*
 * Maps clip names to lengths in seconds, with a default for unknown names; AudioSource uses the
 * lengths to tell when sounds end.
 */
#include "engine/audio/AudioClips.h"

#include <cmath>
#include <map>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Clips {
    static constexpr std::string_view kStateName = "audio clips";
    std::map<std::string, float, std::less<>> lengths;
};

std::map<std::string, float, std::less<>>& Registry() {
    return EngineState<Clips>::Get().lengths;
}

}  // namespace

void AudioClips::Register(std::string name, float lengthSeconds) {
    // The negated comparison also refuses NaN, which a plain test for <= 0 would let through. A
    // zero length would break the fmod that wraps looping sources.
    if (!(lengthSeconds > 0.0f) || !std::isfinite(lengthSeconds)) {
        Log::Warning("AudioClips: bad length for '" + name + "'");
        return;
    }
    Registry()[std::move(name)] = lengthSeconds;
}

float AudioClips::Length(std::string_view name) {
    auto& map = Registry();
    auto it = map.find(name);
    return it == map.end() ? kDefaultLength : it->second;
}

bool AudioClips::Has(std::string_view name) {
    return Registry().contains(name);
}

void AudioClips::Clear() {
    Registry().clear();
}

}  // namespace engine

#include "engine/audio/AudioClips.h"

#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, float, std::less<>>& Registry() {
    static auto* map = new std::map<std::string, float, std::less<>>();
    return *map;
}

}  // namespace

void AudioClips::Register(std::string name, float lengthSeconds) {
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

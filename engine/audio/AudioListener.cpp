/*
 * Holds one master volume and one pause flag in engine state, which audio sources read whenever
 * they advance or report their volume.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineState.h"

namespace engine {
namespace {

struct ListenerState {
    static constexpr std::string_view kStateName = "audio listener";
    float volume = 1.0f;
    bool pause = false;
};

ListenerState& S() {
    return EngineState<ListenerState>::Get();
}

}  // namespace

float AudioListener::volume() {
    return S().volume;
}
void AudioListener::setVolume(float volume) {
    // std::clamp would pass NaN through, and it would then spread into the effective volume of
    // sources.
    if (std::isnan(volume)) return;
    S().volume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    return S().pause;
}
void AudioListener::setPause(bool paused) {
    S().pause = paused;
}
void AudioListener::Reset() {
    S() = ListenerState{};
}

}  // namespace engine

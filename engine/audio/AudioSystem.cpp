#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
    static constexpr std::string_view kStateName = "audio";
    // The sources with a clip or a one-shot under way (noted when they start, dropped by the pass once done):
    // most sources sit silent in pools. Advancing touches nothing but the source, so their order is free.
    std::vector<AudioSource*> busy;
    bool recordStarts = false;
    std::vector<AudioStart> starts;
    bool hooked = false;
};

State& S() {
    return EngineState<State>::Get();
}

}  // namespace

void AudioSystem::Install() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    s.busy.reserve(64);  // more than a run plays at once: a frame that starts one allocates nothing
    Engine::AddPhaseHook(FramePhase::Input, [] { RunPass(); });
}

bool AudioSystem::installed() {
    return S().hooked;
}

void AudioSystem::RunPass() {
    auto& s = S();
    const float dt = Time::unscaledDeltaTime();
    // Advancing calls nothing outside the source, so the list cannot change under the loop.
    for (AudioSource* a : s.busy) {
        if (a->IsAlive() && a->isActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(s.busy, [](const AudioSource* a) { return !a->clipPlaying() && a->oneShots().empty(); });
}

void AudioSystem::SetRecordStarts(bool on) {
    S().recordStarts = on;
    if (!on) S().starts.clear();
}

bool AudioSystem::recordingStarts() {
    return S().recordStarts;
}

void AudioSystem::RecordStart(AudioStart start) {
    S().starts.push_back(std::move(start));
}

std::vector<AudioStart> AudioSystem::TakeStarts() {
    return std::exchange(S().starts, {});
}

void AudioSystem::TakeStarts(std::vector<AudioStart>& into) {
    into.clear();
    into.swap(S().starts);
}

void AudioSystem::Register(AudioSource* /*source*/) {
    Install();
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(S().busy, source);
}

void AudioSystem::NoteBusy(AudioSource* source) {
    auto& busy = S().busy;
    if (std::find(busy.begin(), busy.end(), source) == busy.end()) busy.push_back(source);
}

}  // namespace engine

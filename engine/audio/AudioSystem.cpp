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
    std::vector<AudioSource*> sources;  // creation order; holes while a pass runs
    int passDepth = 0;
    bool holes = false;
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
    Engine::AddPhaseHook(FramePhase::Input, [] { RunPass(); });
}

bool AudioSystem::installed() {
    return S().hooked;
}

void AudioSystem::RunPass() {
    auto& s = S();
    const float dt = Time::unscaledDeltaTime();
    ++s.passDepth;
    // Nothing an advance does calls out, but stay safe against sources made or freed meanwhile.
    const size_t count = s.sources.size();
    for (size_t i = 0; i < count; ++i) {
        AudioSource* a = s.sources[i];
        if (a && a->IsAlive() && a->isActiveAndEnabled()) a->Advance(dt);
    }
    if (--s.passDepth == 0 && s.holes) {
        std::erase(s.sources, nullptr);
        s.holes = false;
    }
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

void AudioSystem::Register(AudioSource* source) {
    Install();
    S().sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    auto& s = S();
    auto it = std::find(s.sources.begin(), s.sources.end(), source);
    if (it == s.sources.end()) return;
    if (s.passDepth > 0) {
        *it = nullptr;
        s.holes = true;
    } else {
        s.sources.erase(it);
    }
}

}  // namespace engine

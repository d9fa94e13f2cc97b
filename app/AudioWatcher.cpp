/*
 * Turns engine audio state into a command list in two passes. The first handles the recorded
 * starts, giving each a fresh voice number and tracking those that are not one-shots. The second
 * compares every tracked source with its present state and emits Set or Stop, so a clip started in
 * this call also gets a Set, or a Stop if it has already ended.
 */
#include "app/AudioWatcher.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Journal.h"

namespace app {

AudioWatcher::AudioWatcher() {
    engine::AudioSystem::SetRecordStarts(true);
}

AudioWatcher::~AudioWatcher() {
    engine::AudioSystem::SetRecordStarts(false);
}

bool AudioWatcher::Paused(const engine::AudioSource& s) {
    // ignoreListenerPause exempts a source from the listener's pause only, not from its own.
    return s.isPaused() || (engine::AudioListener::pause() && !s.ignoreListenerPause());
}

void AudioWatcher::Journal(std::string_view clip, bool loop, float volume) {
    if (!engine::Journal::IsOpen()) return;
    // Dividing by a double keeps the entry short: 0.456 is written as 0.46.
    engine::Journal::Record(
        "audio.play", nlohmann::ordered_json{
                          {"clip", clip}, {"loop", loop}, {"volume", std::round(volume * 100.0f) / 100.0}});
}

const std::vector<AudioWatcher::Command>& AudioWatcher::Update() {
    using Kind = Command::Kind;
    std::vector<Command>& commands = commands_;
    commands.clear();
    engine::AudioSystem::TakeStarts(starts_);
    for (engine::AudioStart& start : starts_) {
        engine::AudioSource* source = start.source.get();
        if (!source) continue;
        const float rate = std::fabs(source->pitch());
        if (start.oneShot) {
            const float volume = Volume(*source) * std::clamp(start.volumeScale, 0.0f, 1.0f);
            // No later command names this voice, so its volume and rate stay as they are here, and
            // a silent one is still started but not journaled.
            commands.push_back({Kind::Start, nextVoice_++, start.clip, volume, rate, false, false, 0.0f});
            if (volume > 0.0f) Journal(start.clip, false, volume);
            continue;
        }
        // A restart replaces what the source played.
        auto it = std::find_if(tracked_.begin(), tracked_.end(),
                               [&](const Tracked& t) { return t.source.get() == source; });
        if (it != tracked_.end()) {
            // The Stop comes before the new Start, so if a source starts twice in one frame only
            // the second voice goes on.
            commands.push_back({Kind::Stop, it->voice});
            tracked_.erase(it);
        }
        // Takes the play count as it is now, so the pass below sees a match and keeps the voice.
        Tracked t{start.source, nextVoice_++, source->playCount(), source->loop(), Volume(*source) > 0.0f};
        if (t.journaled) Journal(start.clip, source->loop(), Volume(*source));
        commands.push_back({Kind::Start, t.voice, start.clip, Volume(*source), rate, source->loop(),
                            Paused(*source), start.delay});
        tracked_.push_back(std::move(t));
    }
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        engine::AudioSource* s = it->source.get();
        // Gone, stopped, ended, or restarted by a start handled above.
        if (!s || !s->clipPlaying() || s->playCount() != it->playCount) {
            commands.push_back({Kind::Stop, it->voice});
            it = tracked_.erase(it);
            continue;
        }
        const float volume = Volume(*s);
        // A clip that began muted is journaled when its volume first rises above 0, once per play.
        if (!it->journaled && volume > 0.0f) {
            it->journaled = true;
            Journal(s->clip(), s->loop(), volume);
        }
        commands.push_back({Kind::Set, it->voice, {}, volume, std::fabs(s->pitch()), s->loop(), Paused(*s)});
        ++it;
    }
    return commands;
}

}  // namespace app

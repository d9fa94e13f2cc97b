/*
 * Models playback with timers alone: starting a clip or a one-shot sets state here and notifies
 * AudioSystem, and Advance then uses up the elapsed time. The source's own clip has a delay and a
 * position, while each one-shot only counts down what is left of it. One pause flag freezes them
 * all, and Stop clears them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Names.h"

namespace engine {

AudioSource::AudioSource() : clip_(&Names::Intern({})) {
    AudioSystem::Register(this);
}
AudioSource::~AudioSource() {
    AudioSystem::Unregister(this);
}

void AudioSource::setClip(std::string_view clip) {
    if (clip == *clip_) return;
    // One-shots are kept and sound on; since they share paused_, paused ones resume here.
    playing_ = false;
    paused_ = false;
    delay_ = 0.0;
    time_ = 0.0;
    clip_ = &Names::Intern(clip);
}

float AudioSource::clipLength() const {
    return AudioClips::Length(*clip_);
}

bool AudioSource::CanPlay() {
    if (isActiveAndEnabled()) return true;
    Log::Warning("Can not play a disabled audio source");
    return false;
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay() || clip_->empty()) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    // Negative, infinite and NaN delays all mean an immediate start.
    delay_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    ++playCount_;
    AudioSystem::NoteBusy(this);
    if (AudioSystem::recordingStarts())
        AudioSystem::RecordStart({Ref<AudioSource>(this), *clip_, false, 1.0f, static_cast<float>(delay_)});
}

void AudioSource::PlayOneShot(std::string_view name, float volumeScale) {
    if (!CanPlay()) return;
    if (name.empty()) {
        Log::Warning("PlayOneShot was called with a null AudioClip.");
        return;
    }
    const std::string_view clip = Names::Intern(name);
    // The length is fixed at the start, so registering the clip again does not change a shot
    // already sounding.
    double length = AudioClips::Length(clip);
    if (AudioSystem::recordingStarts())
        AudioSystem::RecordStart({Ref<AudioSource>(this), clip, true, volumeScale, 0.0f});
    // paused_ is left alone: a shot added to a paused source waits for UnPause or Play.
    oneShots_.push_back({clip, volumeScale, length});
    AudioSystem::NoteBusy(this);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    delay_ = 0.0;
    time_ = 0.0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::setTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clipLength()));
}

void AudioSource::setVolume(float volume) {
    if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

float AudioSource::effectiveVolume() const {
    if (mute_) return 0.0f;
    return volume_ * (ignoreListenerVolume_ ? 1.0f : AudioListener::volume());
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_->empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float dt) {
    if (paused_ || !(dt > 0.0f)) return;
    if (AudioListener::pause() && !ignoreListenerPause_) return;
    // Time runs forward whatever the sign: pitch -2 uses up two seconds of clip per second, and
    // pitch 0 holds the clip where it is.
    const double rate = std::fabs(pitch_);
    if (playing_) {
        double left = dt;
        // The delay ignores pitch, and the clip gets the rest of the frame: with delay 0.25, dt
        // 0.5 and pitch 2, 0.25 is left and time_ moves by 0.5.
        if (delay_ > 0.0) {
            double wait = std::min(delay_, left);
            delay_ -= wait;
            left -= wait;
        }
        time_ += left * rate;
        const double length = clipLength();
        if (time_ >= length) {
            if (loop_) {
                // Keeps the overshoot so that loops do not drift: 2.5 in a clip of 1.0 goes on
                // from 0.5.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0;
            }
        }
    }
    // One-shots use the whole dt, since the delay holds back only the source's own clip.
    for (auto& shot : oneShots_)
        shot.remaining -= dt * rate;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0; });
}

}  // namespace engine

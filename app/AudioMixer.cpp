/*
 * Keeps a map of voices by id, which Mix walks for each buffer, adding every unpaused voice to
 * both channels and then bending loud sums below full scale. Start and Set store cleaned-up
 * targets only; the audible state (position, current volume) moves on inside Mix. The map has no
 * lock of its own, so calls must be serialised by the caller.
 */
#include "app/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {
namespace {

// About 5 ms from one volume to another.
constexpr float kGlidePerSample = 1.0f / (AudioMixer::kRate * 0.005f);

// NaN and both infinities fall to lo, so a broken volume means silence and an infinite pitch the
// slowest rate.
float Sanitised(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

}  // namespace

void AudioMixer::Start(uint64_t id, Samples samples, float volume, bool loop, float pitch, float delaySeconds,
                       float tone) {
    // Mix relies on this: it indexes the samples and takes fmod by their length, so an empty clip
    // must not become a voice.
    if (!samples || samples->empty()) return;
    Voice v;
    v.samples = std::move(samples);
    v.volume = Sanitised(volume, 0.0f, 1.0f);
    v.tone = Sanitised(tone, 0.25f, 4.0f);
    v.rate = Sanitised(pitch * v.tone, 0.01f, 3.0f);
    v.loop = loop;
    // The delay is counted in output frames whatever the pitch: 0.5 s gives -22050, and Mix adds 1
    // per frame until it reaches 0.
    v.position = -static_cast<double>(Sanitised(delaySeconds, 0.0f, 60.0f)) * kRate;
    voices_[id] = std::move(v);
}

void AudioMixer::Set(uint64_t id, float volume, float pitch, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = Sanitised(volume, 0.0f, 1.0f);
    // The tone given at Start is multiplied in again, so pitch 1.5 on a voice of tone 0.8 plays at
    // 1.2.
    it->second.rate = Sanitised(pitch * it->second.tone, 0.01f, 3.0f);
    it->second.paused = paused;
}

void AudioMixer::Stop(uint64_t id) {
    voices_.erase(id);
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = *v.samples;
        const double length = static_cast<double>(s.size());
        bool ended = false;
        if (v.current < 0.0f) v.current = v.volume;
        for (int i = 0; i < frames && !v.paused; ++i) {
            if (v.position < 0.0) {  // still waiting out its delay
                v.position += 1.0;
                continue;
            }
            if (v.position >= length) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                // A fast voice may overshoot a very short loop by several lengths, hence fmod; the
                // fraction is kept, so 10.5 in a loop of 10 goes on at 0.5.
                v.position = std::fmod(v.position, length);
            }
            // Linear interpolation between neighbours; a loop reads across its seam.
            const auto at = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            // The last sample has no right neighbour: a loop blends into its first sample, a
            // one-shot holds the last.
            const size_t next = at + 1 < s.size() ? at + 1 : (v.loop ? 0 : at);
            const float sample = s[at] + (s[next] - s[at]) * frac;
            if (v.current < v.volume) v.current = std::min(v.volume, v.current + kGlidePerSample);
            if (v.current > v.volume) v.current = std::max(v.volume, v.current - kGlidePerSample);
            out[2 * i] += sample * v.current;
            out[2 * i + 1] += sample * v.current;
            v.position += v.rate;
        }
        // Also drops a voice whose last step passed the end on the buffer's final frame, so
        // Playing is false at once.
        if (ended || (!v.loop && v.position >= length)) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Many loud voices at once: a soft knee instead of a hard clip.
    for (int i = 0; i < frames * 2; ++i) {
        const float x = out[i];
        // Slope and value match at 0.8, so the bend has no corner: a sum of 1.0 comes out near
        // 0.95.
        out[i] = std::fabs(x) <= 0.8f
                     ? x
                     : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
    }
}

}  // namespace app

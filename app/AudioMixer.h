#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace app {

// Mono samples at the mixer's rate, shared between the voices that play them.
using Samples = std::shared_ptr<const std::vector<float>>;

// Sums playing voices into a stereo buffer. No device: the audio output calls Mix from its callback (under
// its lock) and the frame's changes come through Start, Set and Stop. A voice's volume glides to its target
// over a few milliseconds, so a change never clicks.
class AudioMixer {
  public:
    static constexpr int kRate = 44100;

    struct Voice {
        Samples samples;
        double position = 0.0;  // in samples; negative while a delay runs
        float volume = 1.0f;    // target
        float current = -1.0f;  // glides to volume; negative: not started (takes the volume at once)
        float rate = 1.0f;      // playback speed: the pitch times the tone
        float tone = 1.0f;      // a fixed factor of the voice (its sound's own pitch)
        bool loop = false;
        bool paused = false;
    };

    void Start(uint64_t id, Samples samples, float volume, bool loop, float pitch = 1.0f,
               float delaySeconds = 0.0f, float tone = 1.0f);
    // Volume, pitch and pause of a voice that plays; nothing for one that ended.
    void Set(uint64_t id, float volume, float pitch, bool paused);
    void Stop(uint64_t id);
    bool Playing(uint64_t id) const { return voices_.count(id) > 0; }
    size_t voiceCount() const { return voices_.size(); }

    // Writes `frames` stereo frames (interleaved left, right) in [-1, 1]; voices that ran out are dropped.
    void Mix(float* out, int frames);

  private:
    std::unordered_map<uint64_t, Voice> voices_;
};

}  // namespace app

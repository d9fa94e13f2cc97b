#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"

namespace app {

// Follows the engine's audio state once a frame and says what a mixer must change: clips that started, the
// volume, speed and pause of those that go on, and those that stopped. Every clip that becomes audible is
// journaled as "audio.play" {"clip", "loop", "volume"}, so a headless run, which sounds nothing, still tells
// what a player would have heard. A muted source (or the master volume at 0, the "som" setting) is not
// audible.
class AudioWatcher {
  public:
    struct Command {
        enum class Kind { Start, Set, Stop } kind = Kind::Start;
        uint64_t voice = 0;
        std::string_view clip;  // Start; interned (engine::Names)
        float volume = 1.0f;
        float rate = 1.0f;  // |pitch|
        bool loop = false;
        bool paused = false;
        float delay = 0.0f;  // Start
    };

    // Turns the engine's record of starts on for the watcher's lifetime.
    AudioWatcher();
    ~AudioWatcher();
    AudioWatcher(const AudioWatcher&) = delete;
    AudioWatcher& operator=(const AudioWatcher&) = delete;

    // After each frame. The list is the watcher's own, refilled by the next call (kept, so that a steady
    // frame allocates nothing).
    const std::vector<Command>& Update();

  private:
    // A source's own clip while it plays; one-shots are not followed (they end by themselves).
    struct Tracked {
        engine::Ref<engine::AudioSource> source;
        uint64_t voice = 0;
        int playCount = 0;
        bool loop = false;
        bool journaled = false;
    };

    static float Volume(const engine::AudioSource& s) { return s.effectiveVolume(); }
    static bool Paused(const engine::AudioSource& s);
    static void Journal(std::string_view clip, bool loop, float volume);

    std::vector<Tracked> tracked_;
    std::vector<engine::AudioStart> starts_;
    std::vector<Command> commands_;
    uint64_t nextVoice_ = 1;
};

}  // namespace app

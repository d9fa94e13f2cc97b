#pragma once

namespace engine {

// The ears of the game: a master volume and a pause that holds every source that does not ignore it.
class AudioListener {
  public:
    static float volume();
    // Clamped to 0..1.
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool paused);
    static void Reset();
};

}  // namespace engine

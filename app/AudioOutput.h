#pragma once

#if BRIMVALE_HAVE_SDL

#include <SDL.h>

#include <memory>
#include <vector>

#include "app/AudioMixer.h"
#include "app/AudioWatcher.h"
#include "app/SoundBank.h"

namespace app {

// The window's sound: an SDL audio device whose callback mixes the voices the watcher's commands describe,
// each clip sounded by its family's synthesised sound.
class AudioOutput {
  public:
    // Null when there is no audio device; the game then runs silent.
    static std::unique_ptr<AudioOutput> Open();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void Apply(const std::vector<AudioWatcher::Command>& commands);

  private:
    AudioOutput() = default;
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    SoundBank bank_;
    AudioMixer mixer_;  // touched by the callback: only under the device lock
};

}  // namespace app

#endif

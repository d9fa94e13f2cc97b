/*
 * Opens the default SDL device and feeds it from the mixer. Two threads meet here: SDL's audio
 * thread enters through Callback, the game's through Apply, and the device lock keeps them apart.
 * Commands are carried out in list order.
 */
#include "app/AudioOutput.h"

#if BRIMVALE_HAVE_SDL

#include "engine/core/Log.h"

namespace app {

std::unique_ptr<AudioOutput> AudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("sound: no audio: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput());
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for shots to land on their frame
    want.callback = &AudioOutput::Callback;
    // The callback gets this raw pointer; it stays good after the return because moving the
    // unique_ptr leaves the object where it is.
    want.userdata = out.get();
    SDL_AudioSpec got{};
    // With no changes allowed (the last 0), SDL converts for the hardware, so Callback can count
    // on stereo floats at kRate.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (out->device_ == 0) {
        engine::Log::Info(std::string("sound: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    // Closing ends the callbacks before the mixer they read is destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    out->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::Apply(const std::vector<AudioWatcher::Command>& commands) {
    if (commands.empty()) return;
    using Kind = AudioWatcher::Command::Kind;
    // Held over the whole list, so one frame's changes reach the same buffer together.
    SDL_LockAudioDevice(device_);
    for (const auto& c : commands) {
        switch (c.kind) {
            case Kind::Start:
                mixer_.Start(c.voice, bank_.SamplesOf(c.clip), c.volume, c.loop, c.rate, c.delay,
                             SoundBank::RateOf(c.clip));
                // Start has no pause argument; under the same lock, the voice is paused before any
                // of it is mixed.
                if (c.paused) mixer_.Set(c.voice, c.volume, c.rate, true);
                break;
            case Kind::Set:
                mixer_.Set(c.voice, c.volume, c.rate, c.paused);
                break;
            case Kind::Stop:
                mixer_.Stop(c.voice);
                break;
        }
    }
    SDL_UnlockAudioDevice(device_);
}

}  // namespace app

#endif

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/AudioMixer.h"

namespace app {

// The game ships no sound files: each clip name belongs to a family, and each family has one sound
// synthesised at start-up. Names are matched on lower-case fragments ("tiro", "explos", "alerta"...), in the
// order of the families below; a name of no family gets a soft blip.
class SoundBank {
  public:
    enum class Family { Music, Alarm, Whoosh, Explosion, Shot, Pickup, Button, Engine, Blip, Count };

    SoundBank();

    static Family FamilyOf(std::string_view clip);
    static const char* Name(Family family);
    const Samples& SamplesOf(Family family) const { return sounds_[static_cast<size_t>(family)]; }
    const Samples& SamplesOf(std::string_view clip) const { return SamplesOf(FamilyOf(clip)); }
    // Clips of one family differ a little in pitch, by name, so two shots or two explosions are told apart.
    static float RateOf(std::string_view clip);

  private:
    std::array<Samples, static_cast<size_t>(Family::Count)> sounds_;
};

}  // namespace app

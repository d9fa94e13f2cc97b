#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// A clip that began to play: what a front end needs to sound it.
struct AudioStart {
    Ref<AudioSource> source;
    std::string_view clip;  // interned (engine::Names): valid for the process's life
    bool oneShot = false;
    float volumeScale = 1.0f;  // one-shots
    float delay = 0.0f;        // PlayDelayed
};

// Plugs audio state into the frame: every enabled source on an active object that plays advances in the Input
// phase (the start of the frame) by the unscaled frame time. The hook is installed lazily by the first
// AudioSource made after Engine::Initialize (again after an Engine::Shutdown, which drops every hook);
// Install() does it up front and is idempotent.
class AudioSystem {
  public:
    static void Install();
    static bool installed();
    // The pass, normally run by the installed hook.
    static void RunPass();

    // While on, every Play, PlayDelayed and PlayOneShot that starts a clip is kept until TakeStarts; off (the
    // default) nothing is kept, so a program without sound output pays nothing.
    static void SetRecordStarts(bool on);
    static std::vector<AudioStart> TakeStarts();
    // The same into a list the caller keeps (cleared first): the two lists trade storage, so a steady frame
    // allocates nothing.
    static void TakeStarts(std::vector<AudioStart>& into);

  private:
    friend class AudioSource;
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    // A source that started a clip or a one-shot: the pass advances only those.
    static void NoteBusy(AudioSource* source);
    static bool recordingStarts();
    static void RecordStart(AudioStart start);
};

}  // namespace engine

#pragma once

namespace engine {

class AudioSource;

// Plugs audio state into the frame: every enabled source on an active object advances in the Input phase (the
// start of the frame) by the unscaled frame time. The hook is installed lazily by the first AudioSource made
// after Engine::Initialize (again after an Engine::Shutdown, which drops every hook); Install() does it up
// front and is idempotent.
class AudioSystem {
  public:
    static void Install();
    static bool installed();
    // The pass, normally run by the installed hook.
    static void RunPass();

  private:
    friend class AudioSource;
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
};

}  // namespace engine

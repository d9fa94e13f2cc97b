#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Animator;
class ParticleSystem;
class Renderer;
class TrailRenderer;

// Plugs render state into the frame. Animators advance in the Tweens phase (after Update and the timers and
// coroutines, before LateUpdate, as animation does in engines); particle systems and trails advance and
// renderer visibility is decided in the Render phase.
//
// The hooks are installed lazily by the first render component created after Engine::Initialize (and again
// after an Engine::Shutdown, which drops every hook); Install() does the same up front and is idempotent.
class RenderSystem {
  public:
    static void Install();
    static bool installed();

    // The two passes, normally run by the installed hooks.
    static void RunAnimators();
    static void RunRenderPass();
    // Render passes begun so far.
    static uint64_t passCount();
    // Every live renderer and particle system in creation order, active or not, without a search of the
    // scene (the window draws them each frame).
    static void VisitRenderers(const std::function<void(Renderer&)>& fn);
    static void VisitParticleSystems(const std::function<void(ParticleSystem&)>& fn);

  private:
    friend class Animator;
    friend class ParticleSystem;
    friend class Renderer;
    friend class TrailRenderer;
    // Whether the view of the last pass sees the renderer as it is now.
    static bool SeenByLastPass(const Renderer& r);
    static void Register(Renderer* r);
    static void Unregister(Renderer* r);
    static void Register(ParticleSystem* p);
    static void Unregister(ParticleSystem* p);
    // A system that began playing: the pass advances only those (most of a run's sit stopped in pools).
    static void NotePlaying(ParticleSystem* p);
    static void Register(TrailRenderer* t);
    static void Unregister(TrailRenderer* t);
    static void Register(Animator* a);
    static void Unregister(Animator* a);
};

}  // namespace engine

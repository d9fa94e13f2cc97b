#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

struct State {
    static constexpr std::string_view kStateName = "render";
    ComponentList<Renderer> renderers;
    ComponentList<ParticleSystem> particles;
    // The systems that were playing at the end of the last pass or began since: only those advance (a
    // stopped or paused one does nothing), in any order, since advancing touches nothing but the system.
    std::vector<ParticleSystem*> playing;
    ComponentList<TrailRenderer> trails;
    ComponentList<Animator> animators;
    // The renderers the pass judges (those whose objects hear visibility callbacks), in creation order; built
    // again when a renderer or a listener comes or goes.
    ComponentList<Renderer> judged;
    uint64_t judgedEpoch = ~0ull;
    // The view of the last render pass, for renderers judged when asked.
    uint64_t passes = 0;
    Ref<Camera> passCamera;
    std::optional<Frustum> passFrustum;
    // The pass's frustum, or null when it had no main camera (or the camera is gone since).
    const Frustum* View() const { return passCamera && passFrustum ? &*passFrustum : nullptr; }
    bool hooked = false;
};

State& S() {
    return EngineState<State>::Get();
}

}  // namespace

void RenderSystem::Install() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    s.playing.reserve(64);  // more than a run plays at once: a frame that starts one allocates nothing
    Engine::AddPhaseHook(FramePhase::Tweens, [] { RunAnimators(); });
    Engine::AddPhaseHook(FramePhase::Render, [] { RunRenderPass(); });
}

void RenderSystem::VisitRenderers(const std::function<void(Renderer&)>& fn) {
    S().renderers.ForEach(fn);
}

void RenderSystem::VisitParticleSystems(const std::function<void(ParticleSystem&)>& fn) {
    S().particles.ForEach(fn);
}

bool RenderSystem::installed() {
    return S().hooked;
}

void RenderSystem::RunAnimators() {
    S().animators.ForEach([](Animator& a) {
        if (!a.IsAlive() || !a.isActiveAndEnabled()) return;
        const bool unscaled = a.updateMode() == AnimatorUpdateMode::UnscaledTime;
        a.Advance(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void RenderSystem::RunRenderPass() {
    auto& s = S();
    // Advancing calls nothing outside the system, so the list cannot change under the loop.
    for (ParticleSystem* p : s.playing) {
        if (!p->IsAlive() || !p->isActiveAndEnabled()) continue;
        p->Advance(p->main().useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(s.playing, [](const ParticleSystem* p) { return !p->isPlaying(); });
    s.trails.ForEach([](TrailRenderer& t) {
        if (t.IsAlive() && t.isActiveAndEnabled()) t.Advance(Time::time());
    });
    // One frustum for the whole pass: the camera's state at the start of it. A callback that destroys the
    // camera makes the rest of the pass see no camera.
    ++s.passes;
    s.passCamera = Ref<Camera>(Camera::main());
    s.passFrustum.reset();
    if (s.passCamera) s.passFrustum = s.passCamera->frustum();
    const uint64_t epoch = World::visibilityEpoch();
    if (epoch != s.judgedEpoch) {
        s.judgedEpoch = epoch;
        s.judged.Clear();  // its storage stays: listeners come and go all through a run
        // Room for every renderer, so that more listeners than ever before grow nothing mid-run.
        s.judged.Reserve(s.renderers.size());
        s.renderers.ForEach([&](Renderer& r) {
            if (!r.IsAlive()) return;
            if (r.gameObject().hasVisibilityListeners()) {
                s.judged.Add(&r);
            } else {
                r.visible_ = false;  // nobody hears it: judged when asked
            }
        });
    }
    s.judged.ForEach([&](Renderer& r) {
        if (r.IsAlive()) r.UpdateVisibility(s.passCamera.get(), s.View());
    });
}

uint64_t RenderSystem::passCount() {
    return S().passes;
}

bool RenderSystem::SeenByLastPass(const Renderer& r) {
    auto& s = S();
    return r.Sees(s.passCamera.get(), s.View());
}

void RenderSystem::Register(Renderer* r) {
    Install();
    S().renderers.Add(r);
    World::BumpVisibilityEpoch();
}
void RenderSystem::Unregister(Renderer* r) {
    S().renderers.Remove(r);
    S().judged.Remove(r);
    World::BumpVisibilityEpoch();
}
void RenderSystem::Register(ParticleSystem* p) {
    Install();
    S().particles.Add(p);
}
void RenderSystem::Unregister(ParticleSystem* p) {
    S().particles.Remove(p);
    std::erase(S().playing, p);
}
void RenderSystem::NotePlaying(ParticleSystem* p) {
    auto& playing = S().playing;
    if (std::find(playing.begin(), playing.end(), p) == playing.end()) playing.push_back(p);
}
void RenderSystem::Register(TrailRenderer* t) {
    Install();
    S().trails.Add(t);
}
void RenderSystem::Unregister(TrailRenderer* t) {
    S().trails.Remove(t);
}
void RenderSystem::Register(Animator* a) {
    Install();
    S().animators.Add(a);
}
void RenderSystem::Unregister(Animator* a) {
    S().animators.Remove(a);
}

}  // namespace engine

#include "engine/core/Engine.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Hook {
    int id;
    std::function<void()> fn;
};

constexpr size_t kPhases = 4;

struct LoopState {
    static constexpr std::string_view kStateName = "frame loop";
    // One list a phase, in the order added. Each hook is called in place; one removed while its phase runs
    // becomes a hole (id 0), dropped once no phase runs.
    std::array<std::vector<std::unique_ptr<Hook>>, kPhases> hooks;
    int running = 0;
    bool holes = false;
    int nextId = 1;
    double fixedAccumulator = 0.0;
};

LoopState& L() {
    return EngineState<LoopState>::Get();
}

// Everything the last engine left: threads first (no job may run while states go), then every scene object
// (their hooks still see every module), then the modules' states, newest first.
void TearDown() {
    EngineStates::StopThreads();
    if (auto* world = EngineState<World>::Find()) world->DestroyAll();
    EngineStates::ReleaseAll();
}

void RunHooks(FramePhase phase) {
    auto& loop = L();
    auto& hooks = loop.hooks[static_cast<size_t>(phase)];
    ++loop.running;
    // By index: a hook may add hooks; each lives in its own allocation, so calling it in place is safe.
    for (size_t i = 0; i < hooks.size(); ++i) {
        Hook* hook = hooks[i].get();
        if (hook->id != 0) SafeCall("Frame hook", hook->fn);
    }
    if (--loop.running == 0 && loop.holes) {
        for (auto& list : loop.hooks)
            std::erase_if(list, [](const std::unique_ptr<Hook>& h) { return h->id == 0; });
        loop.holes = false;
    }
}

}  // namespace

void Engine::Initialize() {
    TearDown();
    MainThread::BindToCurrentThread();
    World::Get();  // first made, last destroyed
    EngineStates::MakeAll();
}

void Engine::Shutdown() {
    TearDown();
}

void Engine::DestroyAllObjects() {
    if (auto* world = EngineState<World>::Find()) world->DestroyAll();
}

void Engine::Step(double unscaledDt) {
    if (!detail::OnMainThread("Engine::Step")) return;
    auto& world = World::Get();
    auto& loop = L();
    Time::BeginFrame(unscaledDt);
    RunHooks(FramePhase::Input);

    loop.fixedAccumulator += Time::deltaTime();
    const double fixedDt = Time::fixedDeltaTime();
    int steps = 0;
    while (loop.fixedAccumulator + 1e-9 >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        Time::BeginFixedStep();
        world.RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep);
        Time::EndFixedStep();
        loop.fixedAccumulator -= fixedDt;
        ++steps;
    }
    // A long frame drops what is beyond the step budget rather than spiralling.
    if (steps == kMaxFixedStepsPerFrame && loop.fixedAccumulator > fixedDt) loop.fixedAccumulator = 0.0;

    world.RunStarts();
    world.RunUpdate();
    world.RunTimers();
    world.RunCoroutines();
    RunHooks(FramePhase::Tweens);
    world.RunLateUpdate();
    TaskScheduler::Pump();
    MainThread::Drain();
    RunHooks(FramePhase::Render);
    world.RunEndOfFrame();
    world.FlushDestroyed();
    SceneManager::ProcessPending();
}

void Engine::Advance(double seconds, double dt) {
    double target = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < target)
        Step(dt);
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    auto& loop = L();
    const int id = loop.nextId++;
    loop.hooks[static_cast<size_t>(phase)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
    return id;
}

void Engine::RemovePhaseHook(int id) {
    if (id <= 0) return;
    auto& loop = L();
    for (auto& list : loop.hooks) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id != id) continue;
            if (loop.running > 0) {
                (*it)->id = 0;  // it may be the one running: freed after the pass
                loop.holes = true;
            } else {
                list.erase(it);
            }
            return;
        }
    }
}

}  // namespace engine

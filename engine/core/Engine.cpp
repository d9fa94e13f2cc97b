#include "engine/core/Engine.h"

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
    FramePhase phase;
    std::function<void()> fn;
};

struct LoopState {
    static constexpr std::string_view kStateName = "frame loop";
    std::vector<Hook> hooks;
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
    auto& hooks = L().hooks;
    for (size_t i = 0; i < hooks.size(); ++i) {
        if (hooks[i].phase != phase) continue;
        auto fn = hooks[i].fn;
        SafeCall("Frame hook", fn);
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
    int id = L().nextId++;
    L().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    std::erase_if(L().hooks, [id](const Hook& h) { return h.id == id; });
}

}  // namespace engine

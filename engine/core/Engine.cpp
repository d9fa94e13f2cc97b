#include "engine/core/Engine.h"

#include <vector>

#include "engine/async/QuitToken.h"
#include "engine/async/TaskScheduler.h"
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
    std::vector<Hook> hooks;
    int nextId = 1;
    double fixedAccumulator = 0.0;
};

LoopState& L() {
    static LoopState* s = new LoopState();
    return *s;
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
    MainThread::BindToCurrentThread();
    World::Reset();
    SceneManager::Reset();
    TaskScheduler::Reset();
    MainThread::Clear();
    Time::Reset();
    QuitToken::ResetForTests();
    L().fixedAccumulator = 0.0;
}

void Engine::Shutdown() {
    World::Reset();
    SceneManager::Reset();
    TaskScheduler::Reset();
    MainThread::Clear();
    L().hooks.clear();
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

#pragma once

#include <functional>

namespace engine {

// Where a module plugs into the frame.
enum class FramePhase { Input, PhysicsStep, Tweens, Render };

// The frame loop. One frame, in order: input; fixed steps (0.02 s of scaled time each, at most 8 a frame:
// FixedUpdate, then physics); Start of new components; Update; due timers; coroutines; tweens; LateUpdate;
// posted main-thread work; render; end-of-frame waits; then destroyed objects are freed and pending scene
// loads run.
class Engine {
  public:
    // A fresh engine: empty world, reset time and scenes, the calling thread as the main thread.
    static void Initialize();
    static void Shutdown();
    // Destroys every scene object now, as Shutdown does before the modules' states go: their OnDestroy still
    // find every module (the program journals its last line after this).
    static void DestroyAllObjects();

    // Runs one frame of `unscaledDt` seconds.
    static void Step(double unscaledDt);
    // Runs frames of `dt` until `seconds` of unscaled time have passed.
    static void Advance(double seconds, double dt = 1.0 / 60.0);

    static int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    static void RemovePhaseHook(int id);

    static constexpr int kMaxFixedStepsPerFrame = 8;
};

}  // namespace engine

#pragma once

namespace engine {

// Frame time as game code reads it. The frame loop is the only writer.
class Time {
  public:
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void setFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0.f ? dt : 0.02f; }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float scale) { s_.timeScale = scale < 0.f ? 0.f : scale; }
    // Scaled and unscaled time since start, in seconds; doubles so that long runs keep their precision.
    static double time() { return s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    static double fixedTime() { return s_.fixedTime; }
    static long frameCount() { return s_.frameCount; }
    static bool inFixedStep() { return s_.inFixedStep; }

    // Frame loop only.
    static void BeginFrame(double unscaledDt);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

  private:
    struct State {
        float deltaTime = 0.f;
        float unscaledDeltaTime = 0.f;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    static State s_;
};

}  // namespace engine

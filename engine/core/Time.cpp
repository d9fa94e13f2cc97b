#include "engine/core/Time.h"

#include "engine/core/EngineState.h"

namespace engine {

Time::State Time::s_;

namespace {
// Frame time is read inline everywhere, so it stays in static storage; the engine clears it in place.
struct FrameTime {
    static constexpr bool kKept = true;
    static constexpr std::string_view kStateName = "time";
    void Clear() { Time::Reset(); }
};
[[maybe_unused]] const FrameTime& g_frameTime = EngineState<FrameTime>::Get();
}  // namespace

void Time::BeginFrame(double unscaledDt) {
    s_.unscaledDeltaTime = static_cast<float>(unscaledDt);
    s_.deltaTime = static_cast<float>(unscaledDt * s_.timeScale);
    s_.unscaledTime += unscaledDt;
    s_.time += unscaledDt * s_.timeScale;
    ++s_.frameCount;
}

void Time::BeginFixedStep() {
    s_.inFixedStep = true;
    s_.fixedTime += s_.fixedDeltaTime;
}

void Time::EndFixedStep() {
    s_.inFixedStep = false;
}

void Time::Reset() {
    s_ = State{};
}

}  // namespace engine

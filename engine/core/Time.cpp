#include "engine/core/Time.h"

namespace engine {

Time::State Time::s_;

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

/*
 * Holds the display's size, density, safe area and sleep timeout in one per-engine state that the
 * static accessors read and write. Setters for size and density drop unusable values and keep the
 * previous ones.
 */
#include "engine/render/Screen.h"

#include <optional>

#include "engine/core/EngineState.h"

namespace engine {
namespace {

struct ScreenState {
    static constexpr std::string_view kStateName = "screen";
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    std::optional<Rect> safeArea;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& S() {
    return EngineState<ScreenState>::Get();
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}

void Screen::SetSize(int width, int height) {
    // One bad side rejects both: SetSize(0, 800) leaves the height alone too.
    if (width < 1 || height < 1) return;
    S().width = width;
    S().height = height;
}

float Screen::dpi() {
    return S().dpi;
}
void Screen::setDpi(float dpi) {
    if (dpi > 0.0f) S().dpi = dpi;
}

Rect Screen::safeArea() {
    auto& s = S();
    if (s.safeArea) return *s.safeArea;
    // Built from the current size on each call, so an unset safe area follows SetSize.
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}
void Screen::setSafeArea(const Rect& area) {
    S().safeArea = area.Normalized();
}

int Screen::sleepTimeout() {
    return S().sleepTimeout;
}
void Screen::setSleepTimeout(int value) {
    S().sleepTimeout = value;
}

void Screen::Reset() {
    // Also empties the optional safe area, which makes it the whole screen again.
    S() = ScreenState{};
}

}  // namespace engine

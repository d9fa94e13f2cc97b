#pragma once

#include "engine/math/Rect.h"

namespace engine {

// Values for Screen::setSleepTimeout besides a number of seconds.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// The display, in pixels with the origin at the bottom left. Headless it is a phone held upright; the window
// front end sets the real size.
class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.0f;

    static int width();
    static int height();
    // Sizes below one pixel are ignored: every projection divides by them.
    static void SetSize(int width, int height);

    static float dpi();
    static void setDpi(float dpi);

    // The whole screen until set; a set area is kept across size changes.
    static Rect safeArea();
    static void setSafeArea(const Rect& area);

    // Seconds of inactivity before the device dims, or a SleepTimeout value.
    static int sleepTimeout();
    static void setSleepTimeout(int value);

    // Back to the headless defaults, for tests.
    static void Reset();
};

}  // namespace engine

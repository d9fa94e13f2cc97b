#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// The brimvale program: reads the options, prepares the engine and the data folder, runs frames until told to
// stop, then quits cleanly. Returns the process exit code (2 for bad options, 1 for a window run without a
// display; nothing is written then).
// Benchmarks watch the frames: after each one, the game time reached, the wall seconds it took, and of those
// the seconds of work (the frame's whole time less the limiter's wait for the next frame).
struct FrameObserver {
    std::function<void(double gameSeconds, double wallSeconds, double workSeconds)> onFrame;
    // In a window, after each frame: the draw calls it took.
    std::function<void(int drawCalls)> onDraw;
};

int RunProgram(const std::vector<std::string>& args, const FrameObserver& observer = {});

}  // namespace app

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AudioWatcher.h"

namespace app {

// The windowed front end: an SDL window that feeds the engine's input, paces frames and draws what the
// engine holds (renderer boxes and particles through the main camera, then the interface).
//
// Frame order, once a frame: PollEvents() before engine::Engine::Step(dt), Present() after it.
class FrontEnd {
  public:
    struct Config {
        int width = 540;  // portrait phone aspect
        int height = 960;
        std::string title = "brimvale";
        double frameSeconds = 1.0 / 60.0;  // real time each frame takes at most once paced
        // The window's picture is saved as PNG once unscaled game time reaches screenshotAt.
        std::string screenshotFile;
        double screenshotAt = 0.0;
        // Quit right after the screenshot is saved (a run with no --max-seconds).
        bool quitAfterScreenshot = false;
        // The table of drawn styles for sprite names (data/ui/styles.json); empty: the neutral face only.
        std::string stylesFile;
        // Frames paced to frameSeconds and the display's vsync; off, frames run as fast as they can (for
        // benchmarks of the frame's work).
        bool paced = true;
    };

    // A window, or null when there is no display (or SDL cannot open one); the reason goes to stderr.
    static std::unique_ptr<FrontEnd> Open(const Config& config);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Window events to the engine: mouse, keys, size, pause on minimise, quit on close.
    void PollEvents();
    // Draws the frame, saves the screenshot when due, shows it and waits out the rest of the frame.
    void Present();
    // Sounds the frame's audio changes (nothing when there is no audio device).
    void Play(const std::vector<AudioWatcher::Command>& sound);

    bool screenshotSaved() const;
    // Seconds the last Present() spent waiting out the frame (0 when unpaced).
    double lastWaitSeconds() const;
    // Draw calls the last Present() handed to the renderer.
    int lastDrawCalls() const;

  private:
    struct Impl;
    explicit FrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace app

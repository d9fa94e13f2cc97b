#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/async/QuitToken.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace engine::testing {

// Simulates the frame loop's part in the task world: real clock, frame time, pump, drain.
class FrameDriver {
  public:
    // The engine's states without the engine (this module stands below it): the same one reset.
    FrameDriver() : clock_(std::make_shared<ManualClock>()) {
        EngineStates::ReleaseAll();
        Clock::Set(clock_);
    }
    ~FrameDriver() { EngineStates::ReleaseAll(); }

    // One frame of dt seconds of real time; update runs where the frame's Update would, before the pump.
    void Frame(double dt = 1.0 / 60.0, const std::function<void()>& update = {}) {
        clock_->Advance(dt);
        Time::BeginFrame(dt);
        if (update) update();
        TaskScheduler::Pump();
        MainThread::Drain();
    }
    void Frame(const std::function<void()>& update) { Frame(1.0 / 60.0, update); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    // Runs frames until done() or the budget is spent; returns the number of frames run.
    template <typename Done>
    int FramesUntil(Done done, int budget = 600, double dt = 1.0 / 60.0) {
        int n = 0;
        while (!done() && n < budget) {
            Frame(dt);
            ++n;
        }
        return n;
    }
    // For thread tests: frames on the real clock until done() or the timeout, so that workers get to run.
    template <typename Done>
    bool FramesUntilReal(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    ManualClock& clock() { return *clock_; }

  private:
    std::shared_ptr<ManualClock> clock_;
};

// A test with a frame driver and a captured log.
class AsyncTest : public ::testing::Test {
  protected:
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
    ScopedLogSink logScope_{log_};
    FrameDriver frames_;
};

}  // namespace engine::testing

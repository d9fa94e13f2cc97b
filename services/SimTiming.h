#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace services {

// When simulated answers arrive. Latencies run on real time (headless: the game time of the frames), so a
// scripted run answers on the same frame every time.
class SimTiming {
  public:
    // Completes once `seconds` have passed; 0 or less: at the next frame, never inside the call.
    static engine::Task<> AfterAsync(double seconds);
    // Runs fn on the main thread once `seconds` have passed (as AfterAsync). A failure of fn is logged.
    static void After(double seconds, std::function<void()> fn);

    // A task that never completes: its source is kept here, not by the simulation, so that what awaits it
    // stays pending for the rest of the run yet can still be released (ReleaseNeverAnswered, from
    // Services::Reset) without the simulation and its caller keeping each other alive.
    template <typename T = void>
    static engine::Task<T> Never() {
        engine::TaskCompletionSource<T> source;
        std::lock_guard lock(NeverLock());
        NeverSources().push_back(std::make_shared<engine::TaskCompletionSource<T>>(source));
        return source.Task();
    }
    // Drops every never-answered call; whatever awaited them is released without resuming.
    static void ReleaseNeverAnswered();

  private:
    static std::mutex& NeverLock();
    static std::vector<std::shared_ptr<void>>& NeverSources();
};

}  // namespace services

#pragma once

#include <functional>

namespace engine {

// The queue of work posted to the main thread. Post is safe from any thread; Drain runs on the main thread
// once a frame and runs only what was posted before it began, so work that posts more work runs at the next
// drain.
class MainThread {
  public:
    static void Post(std::function<void()> work);
    static size_t Drain();
    static size_t Pending();
    static void Clear();

    // The thread that runs the frame loop. Bound by the engine at start; tests may bind their own thread.
    static void BindToCurrentThread();
    static bool IsMainThread();
};

}  // namespace engine

#pragma once

#include <functional>
#include <string_view>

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

namespace detail {
void LogOffMainThread(std::string_view what);
// For calls that only the main thread may make (scene objects, timers, loads): false, after an error naming
// the call, on any other thread. Checked in debug builds; release builds trust the caller.
inline bool OnMainThread([[maybe_unused]] std::string_view what) {
#ifdef NDEBUG
    return true;
#else
    if (MainThread::IsMainThread()) return true;
    LogOffMainThread(what);
    return false;
#endif
}
}  // namespace detail

}  // namespace engine

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Puts files on disk off the calling thread, so that no frame waits for fsync. One writer thread of its own
// (not the worker pool: a save must not queue behind network jobs, nor be dropped when the pool shuts down)
// runs the writes in the order they were asked for, one at a time, each through AtomicFile. A write that has
// not started yet is replaced by a newer one of the same file, which then takes its turn after everything
// asked before it: the newest snapshot wins and a burst of saves costs one write. Completions run on the main
// thread, at its next drain or inside Flush(). Any thread may ask.
class BackgroundWriter {
  public:
    struct Result {
        bool ok = true;
        std::string error;  // what failed, as AtomicFile says it
    };
    using Done = std::function<void(const Result&)>;

    // A write asked for; Wait() blocks until it (or the newer write that replaced it) has run.
    class Pending {
      public:
        Pending() = default;
        Result Wait() const;

        struct Job;

      private:
        friend class BackgroundWriter;
        explicit Pending(std::shared_ptr<Job> job) : job_(std::move(job)) {}
        std::shared_ptr<Job> job_;
    };

    // Replaces target with bytes.
    static Pending Write(const std::filesystem::path& target, std::string bytes, Done done = {});
    // Removes target (a missing file counts as removed).
    static Pending Remove(const std::filesystem::path& target, Done done = {});

    // Waits for every write asked for before it, then, on the main thread, runs the completions that are due.
    static void Flush();
    // Waits like Flush() but runs no completion (for destructors, which may run anywhere).
    static void WaitIdle();
    // Runs the completions of the writes that have finished. Main thread.
    static void DeliverCompletions();
    // Flushes, then stops the thread; a later write starts it again.
    static void Shutdown();

    // While held, the thread starts no new write (the one running finishes), so that a test can queue several
    // and see how they are ordered and merged. Flush() and Wait() would wait for ever meanwhile.
    static void HoldForTests(bool hold);
};

}  // namespace engine

#pragma once

#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WorkerPool.h"

namespace Zendrel::RemoteConfig::Internal {

// Runs a read on a worker and hands its result back at the next frame. The main thread goes on meanwhile; at
// the next frame it takes the result, waiting there only if the worker is late. Resuming on a fixed frame,
// and not whenever the worker happens to finish, keeps headless runs the same from one run to the next.
class WorkerRead {
  public:
    // Cancelled when the token fires before the read starts; a failure of the read ends the task in it.
    template <typename R>
    static engine::Task<R> RunAsync(std::function<R()> read, engine::CancellationToken token) {
        token.ThrowIfCancellationRequested();
        // A job the pool drops unstarted destroys the packaged task, which releases the waiting future.
        auto job = std::make_shared<std::packaged_task<R()>>([read = std::move(read), token] {
            token.ThrowIfCancellationRequested();
            return read();
        });
        std::future<R> result = job->get_future();
        engine::WorkerPool::Enqueue([job] { (*job)(); });
        co_await engine::NextFrame();
        co_return result.get();
    }
};

}  // namespace Zendrel::RemoteConfig::Internal

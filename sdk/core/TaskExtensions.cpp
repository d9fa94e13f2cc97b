/*
 * Waits for a condition by testing it, yielding and testing again, and logs a Forget call that was
 * given no task.
 */
#include "sdk/core/TaskExtensions.h"

#include <string>

#include "engine/core/Log.h"

namespace Zendrel::Core {

engine::Task<> TaskExtensions::Poll(std::function<bool()> isDone,
                                    engine::CancellationToken cancellationToken) {
    while (!isDone()) {
        if (cancellationToken.IsCancellationRequested()) throw engine::OperationCanceledException();
        // Lets other posted work run between tests; without it the loop would hold the thread.
        co_await engine::Yield();
    }
}

void TaskExtensions::LogMissingTask(const std::source_location& where) {
    engine::Log::Exception(
        std::invalid_argument("Forget: no task to run"),
        std::string("TaskExtensions.Forget at ") + where.file_name() + ":" + std::to_string(where.line()));
}

}  // namespace Zendrel::Core

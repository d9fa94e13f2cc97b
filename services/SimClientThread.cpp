/*
 * Runs a callback on a new thread and blocks the caller until it ends.
 */
#include "services/SimClientThread.h"

#include <thread>

#include "engine/core/Log.h"

namespace services {

void SimClientThread::Run(const std::function<void()>& fn) {
    if (!fn) return;
    // The reference to fn stays valid because join() waits. An exception leaving the thread
    // function would end the process, hence SafeCall.
    std::thread client([&fn] { engine::SafeCall("simulated client thread", fn); });
    client.join();
}

}  // namespace services

#pragma once

#include <functional>

namespace services {

// Some outside clients call back on a thread of their own. A simulation delivers such a callback on a fresh
// thread and waits for it to finish, so the callback really runs off the main thread (the code it reaches
// must bring its work back itself) while the run stays deterministic: whatever the callback posts to the main
// thread lands at the same drain every time.
class SimClientThread {
  public:
    // Runs fn on a new thread and joins it. A failure of fn is logged at exception level.
    static void Run(const std::function<void()>& fn);
};

}  // namespace services

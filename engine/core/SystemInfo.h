#pragma once

namespace engine {

// What the device reports about itself.
class SystemInfo {
  public:
    // The device's memory in megabytes: the machine's own unless set (headless runs take the simulated
    // device's from the services configuration). 0 when it cannot be told.
    static int systemMemorySize();
    // Below 0 goes back to the machine's own.
    static void SetSystemMemorySize(int megabytes);
    static void Reset();
};

}  // namespace engine

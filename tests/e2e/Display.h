#pragma once

#include <sys/types.h>

#include <string>

// Sets (or, with null, clears) an environment variable for the object's lifetime.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_, old_;
    bool had_ = false;
};

// The Xvfb binary, or empty when it is not installed.
std::string FindXvfb();

// A virtual X display on a free number, stopped with the object.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::string& xvfb);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // Empty when Xvfb did not start.
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The system's display libraries (X11 client, D-Bus) keep allocations to the end of the process; the leak
// checker of sanitized builds would fail every windowed run on them.
std::string WithoutLeakCheck();

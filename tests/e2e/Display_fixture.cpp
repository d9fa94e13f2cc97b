/*
 * Gives windowed tests an X display of their own and the environment to go with it. VirtualDisplay
 * forks Xvfb, polls for its socket and moves to the next number if the server does not come up;
 * the destructor stops and reaps the child. ScopedEnv puts the earlier value back when it goes out
 * of scope.
 */
#include "Display.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // Kept apart from old_ so that a variable set to an empty string is restored as empty and not
    // unset.
    had_ = std::getenv(name) != nullptr;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

std::string FindXvfb() {
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (access(p, X_OK) == 0) return p;
    return {};
}

VirtualDisplay::VirtualDisplay(const std::string& xvfb) {
    // Starting from the process id spreads out tests that run at the same time: id 1234 starts at
    // 90 + 34 = 124.
    for (int n = 90 + static_cast<int>(getpid() % 50); n < 250; ++n) {
        // A lock file or socket means the number is taken.
        if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
            fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            continue;
        std::string display = ":" + std::to_string(n);
        pid_t pid = fork();
        if (pid == 0) {
            execl(xvfb.c_str(), xvfb.c_str(), display.c_str(), "-screen", "0", "1080x1920x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and stream buffers copied
            // from the parent.
            _exit(127);
        }
        if (pid < 0) return;
        // Ready once its socket appears; a quick exit means the number was taken after all.
        for (int i = 0; i < 500; ++i) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                pid_ = pid;
                display_ = display;
                return;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

VirtualDisplay::~VirtualDisplay() {
    // pid_ stays -1 when no server started, and kill(-1) would signal every process it may reach.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string WithoutLeakCheck() {
    const char* old = std::getenv("ASAN_OPTIONS");
    // Put last because a later option overrides an earlier one: "verbosity=1" becomes
    // "verbosity=1:detect_leaks=0".
    return std::string(old && *old ? std::string(old) + ":" : "") + "detect_leaks=0";
}

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// Sets (or, with null, clears) an environment variable for the test's lifetime.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

  private:
    std::string name_, old_;
    bool had_ = false;
};

std::string FindXvfb() {
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (access(p, X_OK) == 0) return p;
    return {};
}

// A virtual X display on a free number, stopped with the object.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::string& xvfb) {
        for (int n = 90 + static_cast<int>(getpid() % 50); n < 250; ++n) {
            // A lock file or socket means the number is taken.
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
                fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
                continue;
            std::string display = ":" + std::to_string(n);
            pid_t pid = fork();
            if (pid == 0) {
                execl(xvfb.c_str(), xvfb.c_str(), display.c_str(), "-screen", "0", "1080x1920x24",
                      "-nolisten", "tcp", static_cast<char*>(nullptr));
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
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

struct PngHeader {
    bool valid = false;
    uint32_t width = 0, height = 0;
};

// The system's display libraries (X11 client, D-Bus) keep allocations to the end of the process; the leak
// checker of sanitized builds would fail every windowed run on them.
std::string WithoutLeakCheck() {
    const char* old = std::getenv("ASAN_OPTIONS");
    return std::string(old && *old ? std::string(old) + ":" : "") + "detect_leaks=0";
}

PngHeader ReadPngHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    PngHeader h;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return h;
    auto be = [&](int at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
    };
    h.valid = true;
    h.width = be(16);
    h.height = be(20);
    return h;
}

}  // namespace

TEST(WindowTest, ScreenshotInAVirtualDisplayIsAPngOfTheWindow) {
    std::string xvfb = FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay x(xvfb);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", x.display().c_str());
    ScopedEnv asan("ASAN_OPTIONS", WithoutLeakCheck().c_str());
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);

    ProgramRun run;
    fs::path shot = run.dir() / "shot.png";
    ASSERT_EQ(run.Run({"--data-dir", run.dataDir().string(), "--network", "sim", "--screenshot",
                       shot.string(), "--at", "0.5", "--max-seconds", "1"},
                      /*bare=*/true),
              0)
        << run.output();
    EXPECT_EQ(run.output().find("no display"), std::string::npos) << run.output();
    PngHeader png = ReadPngHeader(shot);
    ASSERT_TRUE(png.valid) << run.output();
    EXPECT_EQ(png.width, 540u);
    EXPECT_EQ(png.height, 960u);
    EXPECT_GT(fs::file_size(shot), 100u);
}

TEST(WindowTest, ScreenshotWithoutMaxSecondsQuitsOnceSaved) {
    std::string xvfb = FindXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay x(xvfb);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", x.display().c_str());
    ScopedEnv asan("ASAN_OPTIONS", WithoutLeakCheck().c_str());

    ProgramRun run;
    fs::path shot = run.dir() / "shot.png";
    ASSERT_EQ(run.Run({"--data-dir", run.dataDir().string(), "--network", "sim", "--screenshot",
                       shot.string(), "--at", "0.2"},
                      /*bare=*/true),
              0)
        << run.output();
    EXPECT_TRUE(ReadPngHeader(shot).valid) << run.output();
}

TEST(WindowTest, WithoutADisplayAWindowedRunIsAnErrorThatNamesHeadless) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ProgramRun run;
    EXPECT_EQ(run.Run({"--data-dir", run.dataDir().string(), "--max-seconds", "0.5"}, /*bare=*/true), 1);
    EXPECT_NE(run.output().find("no display"), std::string::npos) << run.output();
    EXPECT_NE(run.output().find("--headless"), std::string::npos) << run.output();
    EXPECT_FALSE(fs::exists(run.dataDir()));
}

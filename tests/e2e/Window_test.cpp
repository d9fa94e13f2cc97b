/*
 * Runs the program with and without an X display and checks its exit code, its output and the
 * files it leaves. The first two tests start a virtual display, point DISPLAY at it, let the
 * program save a screenshot and read the PNG's header back; they are skipped where Xvfb is not
 * installed. The last test takes both display variables away and expects a failed run.
 */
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

#include "Display.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

struct PngHeader {
    bool valid = false;
    uint32_t width = 0, height = 0;
};

PngHeader ReadPngHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // These 24 bytes cover the 8-byte signature, the first chunk's length and its name (at 12),
    // the width at 16 and the height at 20. A missing or shorter file makes the read fail, so the
    // header stays not valid.
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    PngHeader h;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return h;
    // PNG numbers are big-endian: bytes 00 00 02 1C give 2 * 256 + 28 = 540. The casts come before
    // the shifts because a byte of 128 or more, shifted by 24 as an int, would reach the sign bit.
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
    // Without --max-seconds, an exit code of 0 means that the program ended by itself after the
    // shot.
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
    // The run has to fail before it creates its data folder.
    EXPECT_FALSE(fs::exists(run.dataDir()));
}

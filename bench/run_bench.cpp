// Whole runs of the game, as a player would see them: headless with the bot at 1/60 s frames, and in a window
// at 60 frames a second (only when a display is there, e.g. under xvfb-run). Each run is a child process, so
// its peak memory is its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace {

struct RunStats {
    double gameSeconds = 0;
    double wallSeconds = 0;
    double slowestFrame = 0;
    double p50 = 0;
    double p99 = 0;
    double workP50 = 0;  // a frame's work, without the limiter's wait
    double workP99 = 0;
    double drawCallsP50 = 0;  // in a window: draw calls a frame
    double drawCallsMax = 0;
    double slowestLater = 0;  // the slowest frame after the first (which fills the pools)
    double slowLater = 0;     // frames after the first above 1 ms
    double peakMegabytes = 0;
};

RunStats RunChild(std::vector<std::string> args, bool paced = true) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const auto dir = std::filesystem::temp_directory_path() / ("brimvale-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    args.insert(args.end(), {"--data-dir", dir.string()});
    // A player past the intro run, with no rival beaten yet; the new-save bootstrap fills in the rest.
    {
        std::string rivals;
        for (int i = 0; i < 120; ++i)
            rivals += i ? ", 0" : "0";
        std::ofstream save(dir / "brimvale.es3");
        save
            << R"({"tutorial": {"__type": "int", "value": 100}, "rivaisMortos": {"__type": "List<int>", "value": [)"
            << rivals << "]}}";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (!paced) ::setenv("BRIMVALE_NO_FRAME_LIMIT", "1", 1);
        std::vector<double> frames, work;
        std::vector<int> calls;
        frames.reserve(1 << 16);
        work.reserve(1 << 16);
        double game = 0;
        app::FrameObserver observer;
        observer.onFrame = [&](double gameSeconds, double wallSeconds, double workSeconds) {
            game = gameSeconds;
            frames.push_back(wallSeconds);
            work.push_back(workSeconds);
        };
        observer.onDraw = [&](int drawCalls) { calls.push_back(drawCalls); };
        const auto start = std::chrono::steady_clock::now();
        app::RunProgram(args, observer);
        RunStats s;
        s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        s.gameSeconds = game;
        for (size_t i = 1; i < frames.size(); ++i) {
            s.slowestLater = std::max(s.slowestLater, frames[i]);
            if (frames[i] > 0.001) s.slowLater += 1;
        }
        if (!frames.empty()) {
            std::sort(frames.begin(), frames.end());
            s.slowestFrame = frames.back();
            s.p50 = frames[frames.size() / 2];
            s.p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
            std::sort(work.begin(), work.end());
            s.workP50 = work[work.size() / 2];
            s.workP99 = work[std::min(work.size() - 1, work.size() * 99 / 100)];
        }
        if (!calls.empty()) {
            std::sort(calls.begin(), calls.end());
            s.drawCallsP50 = calls[calls.size() / 2];
            s.drawCallsMax = calls.back();
        }
        if (write(fds[1], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    RunStats s;
    if (read(fds[0], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) s = {};
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    s.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(dir);
    return s;
}

void Report(benchmark::State& state, const RunStats& s) {
    state.SetIterationTime(s.wallSeconds);
    state.counters["game_s"] = s.gameSeconds;
    state.counters["game_s_per_wall_s"] = s.wallSeconds > 0 ? s.gameSeconds / s.wallSeconds : 0;
    state.counters["slowest_frame_ms"] = s.slowestFrame * 1000.0;
    state.counters["slowest_later_ms"] = s.slowestLater * 1000.0;
    state.counters["frames_over_1ms_later"] = s.slowLater;
    state.counters["frame_p50_ms"] = s.p50 * 1000.0;
    state.counters["frame_p99_ms"] = s.p99 * 1000.0;
    state.counters["work_p50_ms"] = s.workP50 * 1000.0;
    state.counters["work_p99_ms"] = s.workP99 * 1000.0;
    state.counters["peak_MB"] = s.peakMegabytes;
    if (s.drawCallsMax > 0) {
        state.counters["draw_calls_p50"] = s.drawCallsP50;
        state.counters["draw_calls_max"] = s.drawCallsMax;
    }
}

// A whole stage run by the bot, to its end (the bot closes the program a few seconds after it).
void BM_HeadlessStage(benchmark::State& state) {
    const auto stage = std::to_string(state.range(0));
    for (auto _ : state) {
        Report(state, RunChild({"--headless", "--scene", "Gameplay", "--mode", "Normal", "--stage", stage,
                                "--autoplay", "--seed", "7", "--max-seconds", "400"}));
    }
}
// Five runs each: wall time on a shared machine varies from run to run, so the median and the extremes
// say more than one run.
BENCHMARK(BM_HeadlessStage)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The window for 20 s of the bot's play: at 60 frames a second (range 1), and unpaced (range 0: no limiter,
// no vsync) for the frame's work alone.
void BM_WindowStage(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        Report(state, RunChild({"--scene", "Gameplay", "--mode", "Normal", "--stage", "1", "--autoplay",
                                "--seed", "7", "--max-seconds", "20"},
                               state.range(0) != 0));
    }
}
BENCHMARK(BM_WindowStage)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The menu for 20 s, unpaced: a screen of panels, buttons and outlined labels over an opaque background.
void BM_WindowMenu(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state)
        Report(state, RunChild({"--scene", "Menu", "--seed", "7", "--max-seconds", "20"}, false));
}
BENCHMARK(BM_WindowMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

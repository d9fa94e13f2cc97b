// Allocations a frame of a headless stage, counted by this binary's own operator new: the bot plays stage 1
// and stage 3 to their end, and every frame after the first 30 s of game time (the pools are filled, every
// screen of the run has been shown once) is counted. The aim is none.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app/Program.h"

namespace {
std::atomic<uint64_t> g_allocations{0};

void* Allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr double kWarmUpSeconds = 30.0;

struct Counts {
    double frames = 0;
    double allocations = 0;
    double worst = 0;
    double framesWithNone = 0;
};

Counts RunChild(int stage) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimvale-alloc-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    const std::filesystem::path dir = pattern;
    int fds[2];
    if (pipe(fds) != 0) return {};
    {
        // A player past the intro run, as bench/run_bench has it.
        std::string rivals;
        for (int i = 0; i < 120; ++i)
            rivals += i ? ", 0" : "0";
        std::ofstream(dir / "brimvale.es3")
            << R"({"tutorial": {"__type": "int", "value": 100}, "rivaisMortos": {"__type": "List<int>", "value": [)"
            << rivals << "]}}";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Counts c;
        std::vector<uint64_t> perFrame;
        perFrame.reserve(1 << 16);
        uint64_t last = 0;
        app::FrameObserver observer;
        observer.onFrame = [&](double gameSeconds, double, double) {
            const uint64_t now = g_allocations.load(std::memory_order_relaxed);
            if (gameSeconds > kWarmUpSeconds) perFrame.push_back(now - last);
            last = now;
        };
        app::RunProgram(
            {"--headless", "--scene", "Gameplay", "--mode", "Normal", "--stage", std::to_string(stage),
             "--autoplay", "--seed", "7", "--max-seconds", "400", "--data-dir", dir.string()},
            observer);
        for (uint64_t n : perFrame) {
            c.frames += 1;
            c.allocations += static_cast<double>(n);
            c.worst = std::max(c.worst, static_cast<double>(n));
            c.framesWithNone += n == 0 ? 1 : 0;
        }
        if (write(fds[1], &c, sizeof c) != static_cast<ssize_t>(sizeof c)) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    Counts c;
    if (read(fds[0], &c, sizeof c) != static_cast<ssize_t>(sizeof c)) c = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(dir);
    return c;
}

void BM_HeadlessStageAllocations(benchmark::State& state) {
    Counts c;
    for (auto _ : state)
        c = RunChild(static_cast<int>(state.range(0)));
    state.counters["frames_counted"] = c.frames;
    state.counters["allocations_per_frame"] = c.frames > 0 ? c.allocations / c.frames : 0;
    state.counters["worst_frame"] = c.worst;
    state.counters["frames_without_any"] = c.frames > 0 ? c.framesWithNone / c.frames : 0;
}
BENCHMARK(BM_HeadlessStageAllocations)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

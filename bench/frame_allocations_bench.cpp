// Allocations a frame of a headless stage, counted by this binary's own operator new: the bot plays stage 1
// and stage 3 to their end, and every frame of the run after its first 30 s of game time (the pools are
// filled, every screen of the run has been shown once) is counted, up to the frame that leaves the run's
// scene (the menu's build that follows is a load, not a steady frame). The aim is none.
// BRIMVALE_ALLOC_SITES=N prints the N call stacks that allocated most in the counted frames, as offsets into
// this binary (addr2line -f -C -e frame_allocations_bench OFFSET...), to find what is left.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/SceneManager.h"

namespace {
std::atomic<uint64_t> g_allocations{0};

// Stacks of the counted frames' allocations, kept in fixed storage: recording must not allocate.
constexpr int kDepth = 10;
constexpr size_t kMaxStacks = 1 << 17;
using Stack = std::array<void*, kDepth>;
Stack g_stacks[kMaxStacks];
std::atomic<size_t> g_stackCount{0};
std::atomic<bool> g_recording{false};
thread_local bool t_inBacktrace = false;

void RecordStack() {
    if (!g_recording.load(std::memory_order_relaxed) || t_inBacktrace) return;
    const size_t i = g_stackCount.fetch_add(1, std::memory_order_relaxed);
    if (i >= kMaxStacks) {
        g_stackCount = kMaxStacks;
        return;
    }
    t_inBacktrace = true;
    void* frames[kDepth + 2] = {};
    const int n = backtrace(frames, kDepth + 2);
    Stack& s = g_stacks[i];
    s.fill(nullptr);
    for (int k = 2; k < n; ++k)  // past RecordStack and Allocate
        s[static_cast<size_t>(k - 2)] = frames[k];
    t_inBacktrace = false;
}

void* Allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    RecordStack();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    RecordStack();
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

int SitesAsked() {
    const char* text = std::getenv("BRIMVALE_ALLOC_SITES");
    return text ? std::atoi(text) : 0;
}

void PrintSites(int stage, int top) {
    const size_t count = std::min(g_stackCount.load(), kMaxStacks);
    std::map<Stack, size_t> bySite;
    for (size_t i = 0; i < count; ++i)
        ++bySite[g_stacks[i]];
    std::vector<std::pair<size_t, Stack>> sorted;
    for (const auto& [stack, n] : bySite)
        sorted.emplace_back(n, stack);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&PrintSites), &self);
    const auto base = reinterpret_cast<uintptr_t>(self.dli_fbase);
    std::fprintf(stderr, "stage %d: %zu allocations recorded\n", stage, count);
    for (size_t i = 0; i < sorted.size() && static_cast<int>(i) < top; ++i) {
        std::fprintf(stderr, "%zu:", sorted[i].first);
        for (void* frame : sorted[i].second) {
            if (frame)
                std::fprintf(stderr, " 0x%zx",
                             static_cast<size_t>(reinterpret_cast<uintptr_t>(frame) - base));
        }
        std::fprintf(stderr, "\n");
    }
}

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
        bool inRun = true;
        const int sites = SitesAsked();
        size_t frameStacks = 0;
        if (sites > 0) {
            void* warm[2];
            backtrace(warm, 2);  // its first call loads what it needs
            g_recording = true;
        }
        app::FrameObserver observer;
        observer.onFrame = [&](double gameSeconds, double, double) {
            const uint64_t now = g_allocations.load(std::memory_order_relaxed);
            inRun = inRun && engine::SceneManager::activeSceneName() == "Gameplay";
            const bool counted = inRun && gameSeconds > kWarmUpSeconds;
            if (counted) perFrame.push_back(now - last);
            // Stacks are recorded in every frame and dropped again with a frame that is not counted.
            if (!counted) g_stackCount = frameStacks;
            frameStacks = g_stackCount.load();
            last = now;
        };
        app::RunProgram(
            {"--headless", "--scene", "Gameplay", "--mode", "Normal", "--stage", std::to_string(stage),
             "--autoplay", "--seed", "7", "--max-seconds", "400", "--data-dir", dir.string()},
            observer);
        g_recording = false;
        g_stackCount = std::min(g_stackCount.load(), frameStacks);  // the quit after the last frame
        if (sites > 0) PrintSites(stage, sites);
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

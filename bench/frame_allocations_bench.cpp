// Allocations a frame of a headless stage, counted by this binary's own operator new: the bot plays stage 1
// and stage 3 to their end, and every frame of the run after its first 30 s of game time (the pools are
// filled, every screen of the run has been shown once) is counted, up to the frame that leaves the run's
// scene (the menu's build that follows is a load, not a steady frame). The aim is none.
// Every counted allocation's call stack is kept; after each stage the worst frame's count, game time and
// stacks are printed to stderr, named through addr2line when it is there. BRIMVALE_ALLOC_SITES=N also
// prints the N stacks that allocated most over all counted frames.
#include <benchmark/benchmark.h>
#include <cxxabi.h>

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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "engine/core/SceneManager.h"

namespace {
std::atomic<uint64_t> g_allocations{0};

// Stacks of the counted frames' allocations, kept in fixed storage: recording must not allocate.
constexpr int kDepth = 12;
constexpr size_t kMaxStacks = 1 << 17;
struct Stack {
    std::array<void*, kDepth> frames;
    bool offMain;  // made on another thread than the frame's (workers, the services' threads)
    auto operator<=>(const Stack&) const = default;
};
Stack g_stacks[kMaxStacks];
thread_local bool t_main = false;
std::atomic<size_t> g_stackCount{0};
std::atomic<bool> g_recording{false};
thread_local bool t_inBacktrace = false;

// caller: where operator new returns to. The stack is kept from that frame on, however much of the
// allocator the compiler inlined or turned into tail calls. A function that ends in a tail call to the
// allocator (BlockPool::Take) is not on the stack: its caller is.
void RecordStack(void* caller) {
    if (!g_recording.load(std::memory_order_relaxed) || t_inBacktrace) return;
    const size_t i = g_stackCount.fetch_add(1, std::memory_order_relaxed);
    if (i >= kMaxStacks) {
        g_stackCount = kMaxStacks;
        return;
    }
    t_inBacktrace = true;
    constexpr int kSlack = 6;
    void* frames[kDepth + kSlack] = {};
    const int n = backtrace(frames, kDepth + kSlack);
    int from = 0;
    while (from < n && frames[from] != caller)
        ++from;
    // Not found (a caller the unwinder skips): the caller itself, then what lies past the allocator.
    Stack& s = g_stacks[i];
    s.frames.fill(nullptr);
    s.offMain = !t_main;
    size_t k = 0;
    if (from == n) {
        s.frames[k++] = caller;
        from = 2;
    }
    for (int f = from; f < n && k < s.frames.size(); ++f)
        s.frames[k++] = frames[f];
    t_inBacktrace = false;
}

void* Allocate(std::size_t n, void* caller) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    RecordStack(caller);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a, void* caller) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    RecordStack(caller);
    const auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Never inlined: inlined into the allocating function, its return address would name that function's caller.
[[gnu::noinline]] void* operator new(std::size_t n) {
    return Allocate(n, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    return Allocate(n, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a, __builtin_return_address(0));
}
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a, __builtin_return_address(0));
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

uintptr_t SelfBase() {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&SelfBase), &self);
    return reinterpret_cast<uintptr_t>(self.dli_fbase);
}

// A frame's name without template arguments and parameter lists, which make most of a C++ name and
// little of what a reader needs, and its place from the repository's root: "ns::Class<…>::Method() at
// engine/core/File.cpp:12".
std::string Short(const std::string& name) {
    std::string out;
    int angles = 0, parens = 0;
    size_t i = 0;
    for (; i < name.size(); ++i) {
        const char ch = name[i];
        if (angles == 0 && parens == 0 && name.compare(i, 4, " at ") == 0) break;
        constexpr std::string_view kAnonymous = "(anonymous namespace)";
        if (angles == 0 && parens == 0 && name.compare(i, kAnonymous.size(), kAnonymous) == 0) {
            out += kAnonymous;
            i += kAnonymous.size() - 1;
            continue;
        }
        // "operator<" and the like are names, not brackets.
        if (ch == '<' && parens == 0 && name.compare(i > 8 ? i - 8 : 0, 8, "operator") != 0) {
            if (angles++ == 0) out += "<…>";
        } else if (ch == '>' && angles > 0 && parens == 0) {
            --angles;
        } else if (ch == '(' && angles == 0) {
            if (parens++ == 0) out += "()";
        } else if (ch == ')' && parens > 0 && angles == 0) {
            --parens;
        } else if (angles == 0 && parens == 0) {
            out += ch;
        }
    }
    if (i >= name.size()) return out;
    std::string place = name.substr(i + 4);
    if (place == "??:?" || place == ":?") return out;  // no line tables
    size_t from = std::string::npos;
    for (const char* root : {"/engine/", "/game/", "/app/", "/sdk/", "/services/", "/bench/", "/bits/"}) {
        const size_t at = place.rfind(root);
        if (at != std::string::npos && (from == std::string::npos || at > from)) from = at + 1;
    }
    if (from != std::string::npos) place.erase(0, from);
    return out + " at " + place;
}

// Names for the frames of this binary, from addr2line when it is installed: the function and, with line
// tables, its place and the calls inlined into it (innermost first). A frame elsewhere is named by its
// library's symbol table.
class Names {
  public:
    explicit Names(const std::vector<const Stack*>& stacks) : base_(SelfBase()) {
        std::string command = "addr2line -C -f -i -p -e /proc/" + std::to_string(getpid()) + "/exe";
        std::vector<void*> asked;
        for (const Stack* s : stacks)
            for (void* frame : s->frames)
                if (frame && Own(frame) && names_.emplace(frame, std::vector<std::string>{}).second) {
                    asked.push_back(frame);
                    command += " 0x" + Hex(Offset(frame));
                }
        if (asked.empty()) return;
        FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
        if (!pipe) return;
        std::vector<std::vector<std::string>> answers;
        char* line = nullptr;
        size_t room = 0;
        while (getline(&line, &room, pipe) > 0) {
            std::string text = line;
            if (!text.empty() && text.back() == '\n') text.pop_back();
            // A call inlined into the one before continues that address's answer.
            constexpr std::string_view kInlined = " (inlined by) ";
            if (text.rfind(kInlined, 0) == 0 && !answers.empty())
                answers.back().push_back(Short(text.substr(kInlined.size())));
            else
                answers.push_back({Short(text)});
        }
        std::free(line);
        pclose(pipe);
        if (answers.size() != asked.size()) return;  // not addr2line's usual answer: offsets it is
        for (size_t i = 0; i < asked.size(); ++i)
            names_[asked[i]] = std::move(answers[i]);
    }

    std::vector<std::string> operator()(void* frame) const {
        if (auto it = names_.find(frame); it != names_.end() && !it->second.empty()) return it->second;
        Dl_info info{};
        if (dladdr(frame, &info) && info.dli_sname) {
            int status = 0;
            char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            std::string name = status == 0 && plain ? plain : info.dli_sname;
            std::free(plain);
            return {Short(name)};
        }
        return {"0x" + Hex(Own(frame) ? Offset(frame) : reinterpret_cast<uintptr_t>(frame))};
    }

  private:
    bool Own(void* frame) const {
        Dl_info info{};
        return dladdr(frame, &info) && reinterpret_cast<uintptr_t>(info.dli_fbase) == base_;
    }
    // A return address points past its call: one byte back names the call's own line.
    uintptr_t Offset(void* frame) const { return reinterpret_cast<uintptr_t>(frame) - base_ - 1; }
    static std::string Hex(uintptr_t v) {
        char text[32];
        std::snprintf(text, sizeof text, "%zx", static_cast<size_t>(v));
        return text;
    }

    uintptr_t base_;
    std::map<void*, std::vector<std::string>> names_;
};

using Sites = std::vector<std::pair<size_t, Stack>>;

// The stacks taken in [from, to), each with how many allocations it made, most first.
Sites BySite(size_t from, size_t to, size_t top) {
    std::map<Stack, size_t> bySite;
    for (size_t i = from; i < to; ++i)
        ++bySite[g_stacks[i]];
    Sites sorted;
    for (const auto& [stack, n] : bySite)
        sorted.emplace_back(n, stack);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (sorted.size() > top) sorted.resize(top);
    return sorted;
}

void PrintSites(const Sites& sites) {
    std::vector<const Stack*> all;
    for (const auto& entry : sites)
        all.push_back(&entry.second);
    const Names names(all);
    for (const auto& [n, stack] : sites) {
        std::fprintf(stderr, "  %zu x%s\n", n, stack.offMain ? ", on another thread" : "");
        for (void* frame : stack.frames) {
            if (!frame) continue;
            const auto lines = names(frame);
            for (size_t i = 0; i < lines.size(); ++i)
                std::fprintf(stderr, "    %s%s\n", i ? "  inlined in " : "", lines[i].c_str());
        }
    }
}

struct Counts {
    double frames = 0;
    double allocations = 0;
    double worst = 0;
    double worstAt = 0;  // game seconds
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
        struct Frame {
            uint64_t allocations = 0;
            double gameSeconds = 0;
            size_t firstStack = 0;  // its stacks are [firstStack, the next frame's)
        };
        std::vector<Frame> counted;
        counted.reserve(1 << 16);
        uint64_t last = 0;
        bool inRun = true;
        size_t frameStacks = 0;
        void* warm[2];
        backtrace(warm, 2);  // its first call loads what it needs
        t_main = true;
        g_recording = true;
        app::FrameObserver observer;
        observer.onFrame = [&](double gameSeconds, double, double) {
            const uint64_t now = g_allocations.load(std::memory_order_relaxed);
            inRun = inRun && engine::SceneManager::activeSceneName() == "Gameplay";
            const bool isCounted = inRun && gameSeconds > kWarmUpSeconds;
            if (isCounted && counted.size() < counted.capacity())
                counted.push_back({now - last, gameSeconds, frameStacks});
            // Stacks are recorded in every frame and dropped again with a frame that is not counted.
            if (!isCounted) g_stackCount = frameStacks;
            frameStacks = std::min(g_stackCount.load(), kMaxStacks);
            last = now;
        };
        app::RunProgram(
            {"--headless", "--scene", "Gameplay", "--mode", "Normal", "--stage", std::to_string(stage),
             "--autoplay", "--seed", "7", "--max-seconds", "400", "--data-dir", dir.string()},
            observer);
        g_recording = false;
        const size_t stacks =
            std::min(g_stackCount.load(), frameStacks);  // not the quit after the last frame
        size_t worst = 0;
        for (size_t i = 0; i < counted.size(); ++i) {
            const uint64_t n = counted[i].allocations;
            c.frames += 1;
            c.allocations += static_cast<double>(n);
            c.framesWithNone += n == 0 ? 1 : 0;
            if (n > counted[worst].allocations) worst = i;
        }
        if (!counted.empty()) {
            const Frame& w = counted[worst];
            c.worst = static_cast<double>(w.allocations);
            c.worstAt = w.gameSeconds;
            const size_t end = worst + 1 < counted.size() ? counted[worst + 1].firstStack : stacks;
            std::fprintf(
                stderr,
                "stage %d: %zu allocations in %zu counted frames; the worst frame, at %.2f s, made %llu:\n",
                stage, stacks, counted.size(), w.gameSeconds, static_cast<unsigned long long>(w.allocations));
            PrintSites(BySite(w.firstStack, end, 20));
        }
        if (const int top = SitesAsked(); top > 0) {
            std::fprintf(stderr, "stage %d: the %d stacks that allocated most over the counted frames:\n",
                         stage, top);
            PrintSites(BySite(0, stacks, static_cast<size_t>(top)));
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
    state.counters["worst_frame_at_s"] = c.worstAt;
    state.counters["frames_without_any"] = c.frames > 0 ? c.framesWithNone / c.frames : 0;
}
BENCHMARK(BM_HeadlessStageAllocations)->Arg(1)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// The run's score labels are refreshed every 0.3 s: formatting a score into a label's buffer must not
// allocate. Each benchmark reports the heap allocations per formatted label ("allocs"), expected 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/text/TimeSpan.h"
#include "game/ui/NumberExtensions.h"
#include "game/ui/StaticString.h"
#include "game/ui/StringBuilderExtensions.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every heap allocation of the process while the benchmarks run. Kept out of line so that the
// compiler does not pair an inlined malloc with the free of another call site.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Scores as a run produces them: growing, crossing the "K" and "M" thresholds.
double ScoreAt(long i) {
    return static_cast<double>((i * 7919) % 40'000'000) + 0.37;
}

template <typename F>
void CountAllocations(benchmark::State& state, F&& format) {
    long i = 0;
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        format(i++);
    }
    const long after = g_allocations.load(std::memory_order_relaxed);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(after - before), benchmark::Counter::kAvgIterations);
}

// The labels' path: the score appended into a buffer the label keeps.
void BM_ScoreLabelAppend(benchmark::State& state) {
    std::string label;
    label.reserve(32);
    CountAllocations(state, [&](long i) {
        label.clear();
        NumberExtensions::AppendScore(label, ScoreAt(i));
        benchmark::DoNotOptimize(label.data());
    });
}
BENCHMARK(BM_ScoreLabelAppend);

// The returned text is short enough to stay inside the string object (no heap block).
void BM_ScoreLabelToString(benchmark::State& state) {
    std::string label;
    label.reserve(32);
    CountAllocations(state, [&](long i) {
        label = NumberExtensions::ToScoreString(ScoreAt(i));
        benchmark::DoNotOptimize(label.data());
    });
}
BENCHMARK(BM_ScoreLabelToString);

// A chest timer written through a pooled builder.
void BM_TimerPooledBuilder(benchmark::State& state) {
    std::string label;
    label.reserve(32);
    { auto warm = StringBuilderExtensions::GetPooled(); }
    CountAllocations(state, [&](long i) {
        std::string* builder = nullptr;
        auto pooled = StringBuilderExtensions::GetPooled(builder);
        StringBuilderExtensions::AppendTimer(*builder, engine::TimeSpan(0, static_cast<int>(i % 30), 5, 9));
        label.assign(*builder);
        benchmark::DoNotOptimize(label.data());
    });
}
BENCHMARK(BM_TimerPooledBuilder);

void BM_StaticStringSet(benchmark::State& state) {
    StaticString text(10);
    CountAllocations(state, [&](long i) {
        text.Set(static_cast<int>(i * 7919));
        benchmark::DoNotOptimize(text.Value().data());
    });
}
BENCHMARK(BM_StaticStringSet);

}  // namespace

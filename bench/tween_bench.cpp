// 1,000 running tweens (moves, scales and float getter/setter tweens), microseconds per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Split by i % 3 into 334 moves, 333 scales and 333 float tweens.
constexpr int kTweens = 1000;

// Endless yoyo loops so that every tween is live in every measured frame.
std::vector<float> StartTweens() {
    // 1000 / 3 gives 333 slots, one for each float tween. The vector must not grow afterwards,
    // because the tweens keep raw pointers into its buffer.
    std::vector<float> values(kTweens / 3, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        // Seven durations from 0.5 to 2.0 s, so the loops do not all turn round in the same frame.
        const float duration = 0.5f + static_cast<float>(i % 7) * 0.25f;
        if (i % 3 == 0) {
            auto& t = engine::GameObject::Create("m" + std::to_string(i)).transform();
            engine::Tweens::Move(t, {static_cast<float>(i), 1, 2}, duration)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        } else if (i % 3 == 1) {
            auto& t = engine::GameObject::Create("s" + std::to_string(i)).transform();
            engine::Tweens::Scale(t, 2.0f, duration)
                .SetEase(engine::Ease::OutBack)
                .SetLoops(-1, engine::LoopType::Yoyo);
        } else {
            // i = 2 takes slot 0, i = 5 slot 1, and the last one, i = 998, slot 332.
            float* v = &values[static_cast<size_t>(i / 3)];
            engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, duration)
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    // Moving or eliding the vector keeps its heap buffer, so the captured pointers stay valid. The
    // caller must hold the result for as long as the tweens run.
    return values;
}

void BM_TweenUpdate(benchmark::State& state) {
    engine::Engine::Initialize();
    auto values = StartTweens();
    auto& manager = engine::TweenManager::Get();
    // One tick before timing starts, so first-tick work stays out of the measurement.
    manager.Tick(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state)
        manager.Tick(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
    // Read before Shutdown, while the tweens still run.
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// The same through the whole frame loop (1,000 objects without behaviours, tweens in their phase).
void BM_TweenFrame(benchmark::State& state) {
    engine::Engine::Initialize();
    auto values = StartTweens();
    // An untimed first step, as in BM_TweenUpdate.
    engine::Engine::Step(1.0 / 60.0);
    for (auto _ : state)
        engine::Engine::Step(1.0 / 60.0);
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    engine::Engine::Shutdown();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

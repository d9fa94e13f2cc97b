// One frame of the engine with 1,000 active behaviours that have Update and 200 running timers; and a
// scene's teardown, which must stay linear in its objects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

class Counter : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m) { m.Add("Tick", &Counter::Tick); }
    void Update() override { ++updates; }
    void Tick() { ++ticks; }
    long updates = 0;
    long ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine::Initialize();
    std::vector<Counter*> counters;
    for (int i = 0; i < 1000; ++i) {
        counters.push_back(&engine::GameObject::Create("c" + std::to_string(i)).AddComponent<Counter>());
    }
    for (int i = 0; i < 200; ++i)
        counters[static_cast<size_t>(i)]->InvokeRepeating(&Counter::Tick, 0.f, 0.1f + (i % 10) * 0.05f);
    engine::Engine::Step(1.0 / 60.0);
    for (auto _ : state)
        engine::Engine::Step(1.0 / 60.0);
    long ticks = 0;
    for (auto* c : counters)
        ticks += c->ticks;
    state.counters["timer_fires"] = static_cast<double>(ticks);
    engine::Engine::Shutdown();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// N objects as a scene holds them (roots of four children each, a behaviour with Update and a repeating timer
// on every root), destroyed at once as a scene load or the engine's shutdown does. Time per object should not
// grow with N.
void BM_SceneTeardown(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Engine::Initialize();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < objects / 5; ++i) {
            auto& root = engine::GameObject::Create("root");
            root.AddComponent<Counter>().InvokeRepeating(&Counter::Tick, 1.0f, 1.0f);
            for (int k = 0; k < 4; ++k)
                engine::GameObject::Create("child", true, &root.transform());
        }
        state.ResumeTiming();
        engine::World::Get().DestroyAll();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(objects),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Engine::Shutdown();
}
BENCHMARK(BM_SceneTeardown)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

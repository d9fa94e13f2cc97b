// One frame of the engine with 1,000 active behaviours that have Update and 200 running timers.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Counter : public engine::Behaviour {
  public:
    Counter() { RegisterMethod("Tick", &Counter::Tick); }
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
        counters[static_cast<size_t>(i)]->InvokeRepeating("Tick", 0.f, 0.1f + (i % 10) * 0.05f);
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

}  // namespace

// The peer scene, built exactly as the other engine builds it so that the two can be compared frame for
// frame:
//   N behaviours whose Update adds one to a counter;
//   N repeating timers (InvokeRepeating on those behaviours) with periods 0.1 + (i mod 10) * 0.05 s;
//   N moving trigger boxes (size 1.8 x 1 x 4, kinematic body) in five lanes at x = 2 (i mod 5) - 4,
//     z = 6 (i div 5) - 15, moved 40 units a second towards -z in FixedUpdate and put back 60 units ahead
//     when behind z = -15, each counting its trigger enters;
//   N static trigger zones (size 12 x 2 x 3) at z = 8 i - 15;
// 1/60 s frames with a 1/60 s fixed step, 2,000 frames (Engine::Step). Time per iteration is one frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

class Counter : public Behaviour {
  public:
    static void RegisterMethods(MethodTable& m) { m.Add("Tick", &Counter::Tick); }
    void Update() override { ++updates; }
    void Tick() { ++ticks; }
    long updates = 0;
    long ticks = 0;
};

class Mover : public Behaviour {
  public:
    void Awake() override { body_ = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        Vector3 p = transform().position();
        p.z -= 40.0f * Time::deltaTime();
        if (p.z < -15.0f) p.z += 60.0f;
        body_->MovePosition(p);
    }
    void OnTriggerEnter(Collider&) override { ++enters; }
    long enters = 0;

  private:
    Rigidbody* body_ = nullptr;
};

void BM_PeerScene(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int timers = static_cast<int>(state.range(1));
    const int movers = static_cast<int>(state.range(2));
    const int zones = static_cast<int>(state.range(3));

    Engine::Initialize();
    Time::setFixedDeltaTime(1.0f / 60.0f);
    std::vector<Counter*> counters;
    for (int i = 0; i < behaviours; ++i) {
        counters.push_back(&GameObject::Create("counter" + std::to_string(i)).AddComponent<Counter>());
    }
    for (int i = 0; i < timers; ++i) {
        float period = 0.1f + static_cast<float>(i % 10) * 0.05f;
        counters[static_cast<size_t>(i % behaviours)]->InvokeRepeating("Tick", period, period);
    }
    std::vector<Mover*> moverList;
    for (int i = 0; i < movers; ++i) {
        auto& go = GameObject::Create("mover" + std::to_string(i));
        go.transform().setPosition(
            Vector3(2.0f * static_cast<float>(i % 5) - 4.0f, 0, 6.0f * static_cast<float>(i / 5) - 15.0f));
        auto& box = go.AddComponent<BoxCollider>();
        box.setSize(Vector3(1.8f, 1.0f, 4.0f));
        box.setIsTrigger(true);
        go.AddComponent<Rigidbody>().setIsKinematic(true);
        moverList.push_back(&go.AddComponent<Mover>());
    }
    for (int i = 0; i < zones; ++i) {
        auto& go = GameObject::Create("zone" + std::to_string(i));
        go.transform().setPosition(Vector3(0, 0, 8.0f * static_cast<float>(i) - 15.0f));
        auto& box = go.AddComponent<BoxCollider>();
        box.setSize(Vector3(12.0f, 2.0f, 3.0f));
        box.setIsTrigger(true);
    }

    size_t pairs = 0;
    for (auto _ : state) {
        Engine::Step(1.0 / 60.0);
        pairs += PhysicsWorld::Get().triggerPairCount();
    }
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);

    long enters = 0, updates = 0, ticks = 0;
    for (auto* m : moverList)
        enters += m->enters;
    for (auto* c : counters) {
        updates += c->updates;
        ticks += c->ticks;
    }
    state.counters["trigger_enters"] = static_cast<double>(enters);
    state.counters["updates"] = static_cast<double>(updates);
    state.counters["timer_fires"] = static_cast<double>(ticks);
    Engine::Shutdown();
}
BENCHMARK(BM_PeerScene)
    ->ArgNames({"behaviours", "timers", "movers", "zones"})
    ->Args({300, 60, 120, 20})
    ->Args({1000, 200, 300, 50})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// One physics step of a road scene: 300 colliders, of which 50 are triggers and 40 ride on moving bodies.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/RandomStream.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kRoadHalfLength = 150.0f;

void BM_PhysicsStep(benchmark::State& state) {
    Engine::Initialize();
    // The fixed seed repeats the same layout from run to run; adding or moving a draw changes what
    // every later one gets.
    RandomStream rng(2024, 5);
    auto spot = [&](float y) {
        return Vector3(rng.Range(-10.0f, 10.0f), y, rng.Range(-kRoadHalfLength, kRoadHalfLength));
    };

    // 40 cars: 20 trigger cars (traffic) and 20 solid ones, driving down the road.
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < 40; ++i) {
        auto& go = GameObject::Create("car" + std::to_string(i));
        go.transform().setPosition(spot(0.5f));
        auto& box = go.AddComponent<BoxCollider>();
        box.setSize(Vector3(1.8f, 1.0f, 4.0f));
        // Cars 0 to 19 are triggers; with the 30 zones below they make the 50.
        box.setIsTrigger(i < 20);
        auto& body = go.AddComponent<Rigidbody>();
        // Without gravity or drag the cars neither sink nor slow by themselves, however many steps
        // the benchmark runs.
        body.setUseGravity(false);
        body.setDrag(0.0f);
        body.setVelocity(Vector3(0, 0, -rng.Range(10.0f, 30.0f)));
        cars.push_back(&body);
    }
    // 30 static trigger zones: pick-ups and bridges.
    for (int i = 0; i < 30; ++i) {
        auto& go = GameObject::Create("zone" + std::to_string(i));
        go.transform().setPosition(spot(1.0f));
        // Every third zone is a sphere: 10 spheres and 20 boxes.
        if (i % 3 == 0) {
            go.AddComponent<SphereCollider>().setIsTrigger(true);
        } else {
            auto& box = go.AddComponent<BoxCollider>();
            box.setSize(Vector3(rng.Range(1.0f, 12.0f), 2.0f, rng.Range(1.0f, 3.0f)));
            box.setIsTrigger(true);
        }
    }
    // 230 static solids: barriers, props, some turned.
    for (int i = 0; i < 230; ++i) {
        auto& go = GameObject::Create("prop" + std::to_string(i));
        go.transform().setPosition(spot(rng.Range(0.0f, 2.0f)));
        // Multiples of 4 become 58 spheres; of the 172 boxes, the 34 whose index divides by 5 are
        // turned about y.
        if (i % 4 == 0) {
            go.AddComponent<SphereCollider>().setRadius(rng.Range(0.3f, 1.0f));
        } else {
            go.AddComponent<BoxCollider>().setSize(
                Vector3(rng.Range(0.5f, 3.0f), 1.0f, rng.Range(0.5f, 3.0f)));
            if (i % 5 == 0) go.transform().setEulerAngles(Vector3(0, rng.Range(0.0f, 90.0f), 0));
        }
    }
    // One untimed step first, so the cost of taking in the new scene stays out of the measurement.
    Physics::Simulate(0.02f);

    size_t pairs = 0;
    for (auto _ : state) {
        for (auto* car : cars) {
            Vector3 p = car->position();
            // Cars drive towards -z, so only that end is checked. Adding the whole length, 300,
            // keeps the overshoot: z = -151 becomes 149. Without it the road would empty and later
            // steps would have less to do.
            if (p.z < -kRoadHalfLength) car->MovePosition(Vector3(p.x, p.y, p.z + 2 * kRoadHalfLength));
        }
        Physics::Simulate(0.02f);
        pairs += PhysicsWorld::Get().triggerPairCount();
    }
    // Written by hand as 40 + 30 + 230; change it together with the loops above.
    state.counters["colliders"] = 300;
    state.counters["pairs_per_step"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
    Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

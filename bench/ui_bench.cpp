// Layout and a hit test of a screen of 500 widgets (all tappable, 100 of them anchored), in microseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kRows = 20;
constexpr int kPerRow = 25;  // 20 x 25 = 500 widgets

// A menu of 20 rows: each row a background stretched across the screen (anchored), holding 24 icons.
Transform& BuildScreen() {
    auto& root = GameObject::Create("Root");
    root.AddComponent<Root>();
    auto& screen = GameObject::Create("Tela", true, &root.transform());
    screen.AddComponent<Panel>();
    for (int r = 0; r < kRows; ++r) {
        auto& row = GameObject::Create("Linha" + std::to_string(r), true, &screen.transform());
        auto& bg = row.AddComponent<Sprite>();
        bg.setHeight(90.0f);
        bg.setDepth(1);
        bg.SetHorizontalAnchor(&root.transform(), 20.0f, -20.0f);
        bg.topAnchor.Set(&root.transform(), 1.0f, -100.0f * static_cast<float>(r));
        row.AddComponent<TapArea>();
        for (int i = 1; i < kPerRow; ++i) {
            auto& icon = GameObject::Create("Icone" + std::to_string(i), true, &row.transform());
            icon.transform().setLocalPosition({-700.0f + 58.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto& s = icon.AddComponent<Sprite>();
            s.setSize(50.0f, 50.0f);
            s.setDepth(2 + i % 3);
            icon.AddComponent<TapArea>();
        }
    }
    return screen.transform();
}

void Setup() {
    Engine::Initialize();
    Screen::SetSize(1080, 1920);
}

// Nothing moved since the last frame: the cached geometry is checked and reused.
void BM_UiLayoutAndHitTest_Still(benchmark::State& state) {
    Setup();
    BuildScreen();
    UiSystem::Layout();
    const Vector2 finger{540.0f, 1700.0f};
    for (auto _ : state) {
        UiSystem::Layout();
        benchmark::DoNotOptimize(EventSystem::HitTest(finger));
    }
    state.counters["widgets"] = static_cast<double>(UiSystem::widgets().size());
    Engine::Shutdown();
}
BENCHMARK(BM_UiLayoutAndHitTest_Still)->Unit(benchmark::kMicrosecond);

// The whole screen slid (as a scrolling or animated menu does): every anchor and box is recomputed.
void BM_UiLayoutAndHitTest_Moved(benchmark::State& state) {
    Setup();
    Transform& screen = BuildScreen();
    UiSystem::Layout();
    const Vector2 finger{540.0f, 1700.0f};
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 10.0f ? 0.0f : x + 0.5f;
        screen.setLocalPosition({x, 0.0f, 0.0f});
        UiSystem::Layout();
        benchmark::DoNotOptimize(EventSystem::HitTest(finger));
    }
    Engine::Shutdown();
}
BENCHMARK(BM_UiLayoutAndHitTest_Moved)->Unit(benchmark::kMicrosecond);

// A new screen size: the anchors stretch and everything below them moves.
void BM_UiLayoutAndHitTest_Resized(benchmark::State& state) {
    Setup();
    BuildScreen();
    UiSystem::Layout();
    bool tall = false;
    for (auto _ : state) {
        tall = !tall;
        Screen::SetSize(1080, tall ? 2340 : 1920);
        UiSystem::Layout();
        benchmark::DoNotOptimize(EventSystem::HitTest({540.0f, 1000.0f}));
    }
    Engine::Shutdown();
    Screen::Reset();
}
BENCHMARK(BM_UiLayoutAndHitTest_Resized)->Unit(benchmark::kMicrosecond);

}  // namespace

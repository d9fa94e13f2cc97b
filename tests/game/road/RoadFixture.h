#pragma once

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/road/ControlaInimigos.h"
#include "game/road/ControleCalcada.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/TutorialGP.h"
#include "tests/game/run/RunFixture.h"

// The run scene with helpers for the road: the traffic spawner, and stand-in colliders tagged like the
// player's car and the scene's zones, to hand to trigger callbacks directly.
class RoadTest : public RunTest {
  protected:
    ControlaInimigos& Ini() { return *ControlaInimigos::Instance; }

    // A stage run past the tutorial (or at the given tutorial step), loaded and first-framed.
    void Normal(int stage, int tutorial = 100) {
        SaveDeJogador(stage, tutorial);
        Carrega(Tipo::Normal);
    }

    engine::Collider& Marca(const std::string& tag) {
        auto& go = engine::GameObject::Create("Marca-" + tag);
        go.setTag(tag);
        go.transform().setPosition({0.0f, -500.0f, 0.0f});  // far from everything: only direct calls reach it
        auto& c = go.AddComponent<engine::BoxCollider>();
        c.setIsTrigger(true);
        return c;
    }

    // Traffic cars on the road, by the pools.
    int CarrosAtivos() {
        int n = 0;
        for (const auto& pool : Obj().inimigos)
            for (const auto& c : pool.copias())
                if (c && c->activeInHierarchy()) ++n;
        return n;
    }

    static int Ativos(const PoolDeObjetos& pool) {
        return static_cast<int>(std::count_if(pool.copias().begin(), pool.copias().end(),
                                              [](const auto& c) { return c && c->activeInHierarchy(); }));
    }
};

#pragma once

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/enemy/CarroInimigo.h"
#include "tests/game/run/RunFixture.h"

// The run scene with helpers to place enemies and to touch them with a stand-in for the player's car.
class EnemyTest : public RunTest {
  protected:
    void Abre(Tipo modo, int stage) {
        SaveDeJogador(stage);
        Carrega(modo);
        // Keep the road still so that placed cars stay where the test put them.
        Gp().velocidade = 0.0f;
        auto& p = engine::GameObject::Create("JogadorDeTeste");
        p.setTag("Player");
        p.transform().setPosition(
            {0.0f, -100.0f, 0.0f});  // out of everyone's way: contacts are called directly
        jogador_ = &p.AddComponent<engine::BoxCollider>();
    }

    // A traffic car of kind k placed and through its first frame.
    CarroInimigo& Poe(int tipo, engine::Vector3 posicao = {0.0f, 0.0f, 20.0f}) {
        auto* go = Obj().CriaInimigoDoTipo(tipo, posicao);
        EXPECT_NE(go, nullptr);
        Frame();
        return *go->GetComponent<CarroInimigo>();
    }

    engine::BoxCollider& Jogador() { return *jogador_; }
    MoveCarro& Mc() { return *MoveCarro::Instance; }

    static int Ativos(const PoolDeObjetos& pool) {
        int n = 0;
        for (const auto& c : pool.copias())
            if (c && c->activeInHierarchy()) ++n;
        return n;
    }

  private:
    engine::BoxCollider* jogador_ = nullptr;
};

#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControleFases.h"
#include "game/run/RunFixture.h"

// A stage run whose car is car k, so that its special weapon is kind k, at special level L. Nothing touches
// the road, so no traffic comes: the tests place the cars they need.
class SpecialsTest : public RunTest {
  protected:
    void Corrida(int tipo, int level) {
        SaveDeJogador(5);
        Save().Save<int32_t>("carroEmUso", tipo);
        Save().Save<int32_t>("especialAtual", level);
        Carrega(Tipo::Normal, 5);
        ASSERT_TRUE(Obj().especial) << "no special object for car " << tipo;
    }

    engine::GameObject& Especial() { return *Obj().especial; }

    template <typename T>
    T& Componente() {
        auto* c = Especial().GetComponent<T>();
        EXPECT_NE(c, nullptr);
        return *c;
    }

    void Dispara() { ASSERT_NE(Obj().CriaEspecial(MoveCarro::Instance->transform().position()), nullptr); }

    // Seconds of game time until the special switches itself off (max when it never does).
    double AteDesligar(double max, double dt = 1.0 / 60.0) {
        double t = 0.0;
        while (Especial().activeSelf() && t < max) {
            Frame(dt);
            t += dt;
        }
        return t;
    }

    void Poder(int32_t poder) { ControleFases::Instance->fatorPoderTiroAtual = poder; }

    // A plain traffic car at posicao after its first frame (which scales its life for the stage), seen by the
    // camera and with the given life.
    CarroInimigo& Alvo(const engine::Vector3& posicao, int32_t vida = 1000000) {
        auto* go = Obj().CriaInimigoDoTipo(0, posicao);
        EXPECT_NE(go, nullptr);
        auto& c = *go->GetComponent<CarroInimigo>();
        Frame();
        go->transform().setPosition(posicao);
        c.visivel = true;
        c.vida = c.vidaInicial = vida;
        return c;
    }

    // Frames with the given cars held where they are (traffic drives back down the road by itself).
    void Segura(std::initializer_list<CarroInimigo*> carros, int frames, double dt = 1.0 / 60.0) {
        std::vector<std::pair<CarroInimigo*, engine::Vector3>> onde;
        for (auto* c : carros)
            onde.emplace_back(c, c->transform().position());
        for (int i = 0; i < frames; ++i) {
            for (auto& [c, p] : onde)
                if (c->gameObject().activeSelf()) c->transform().setPosition(p);
            Frame(dt);
        }
    }
};

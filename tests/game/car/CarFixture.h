#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/input/Input.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "tests/game/run/RoadTouch.h"
#include "tests/game/run/RunFixture.h"

// The run scene with a finger on the road: touches are given as road points and turned into screen points
// through the run camera as it is at the end of the previous frame, which is the camera the car casts with.
class CarTest : public RunTest {
  protected:
    void Corrida(Tipo modo = Tipo::Normal, int stage = 4) {
        SaveDeJogador(stage);
        Save().Save<int32_t>("histCarro1", 1);  // the event modes draw among the player's cars
        Carrega(modo);
    }

    MoveCarro& Mc() { return *MoveCarro::Instance; }
    engine::Vector3 Corpo() { return ControleCarro::Instance->rigidyExplosao->transform().position(); }

    // The finger goes down in line with the car (at depth z), so that the car then follows the finger's road
    // x exactly. Ahead of the car the whole width of the road is on the screen.
    static constexpr float kFrente = 4.0f;
    void Poe(float z = kFrente) {
        RoadTouch::Began(Corpo().x, z);
        Frame();
    }
    // Holds the finger on road point (x, z) for n frames.
    void Segura(float x, int n = 1, float z = kFrente) {
        for (int i = 0; i < n; ++i) {
            RoadTouch::Moved(x, z);
            Frame();
        }
    }
    void Tira() {
        RoadTouch::Ended(Corpo().x, kFrente);
        Frame();
    }

    static size_t Ativos(const PoolDeObjetos& pool) {
        size_t n = 0;
        for (const auto& c : pool.copias())
            if (c && c->activeSelf()) ++n;
        return n;
    }
};

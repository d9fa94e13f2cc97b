#pragma once

#include "engine/core/Time.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"

// What every road mover reads each frame: the road's step this frame and whether the world has stopped.
struct Rolagem {
    // Units this frame for a mover of the given factor (objects on the road use 2.5).
    static float Passo(const ControlaGameplay* gameplay, float fator) {
        float velocidade = gameplay ? gameplay->velocidade : 0.0f;
        return velocidade * engine::Time::deltaTime() * fator;
    }
    static bool Vivo(const VariaveisUsuario* v) { return !v || v->vivo; }
    static bool Acabou(const VariaveisUsuario* v) { return v && v->acabou; }
    // The stage is complete (the bridges stop then, the rest goes on until the run is over).
    static bool FaseCompleta(const ControlaGameplay* gameplay) {
        if (!gameplay) gameplay = ControlaGameplay::Instance.get();
        return gameplay && gameplay->completouFase;
    }
};

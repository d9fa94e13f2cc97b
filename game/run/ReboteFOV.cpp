/*
 * Widens the camera's field of view to fovMaximo and brings it back to fovInicial, with efeito and
 * retorno marking the two phases.
 */
#include "game/run/ReboteFOV.h"

#include "engine/core/Time.h"

void ReboteFOV::RegisterMethods(engine::MethodTable& m) {
    m.Add("Efeito", &ReboteFOV::Efeito);
}

void ReboteFOV::Start() {
    if (auto* c = cam.get()) fovInicial = c->fieldOfView();
}

void ReboteFOV::Efeito() {
    auto* c = cam.get();
    if (!c) return;
    // Starting from fovInicial keeps a repeated call from adding to a kick still under way.
    c->setFieldOfView(fovInicial);
    efeito = true;
    retorno = false;
    desacelera = 1.0f;
}

void ReboteFOV::Update() {
    auto* c = cam.get();
    if (!c) return;
    float dt = engine::Time::deltaTime();
    if (efeito) {
        if (c->fieldOfView() < fovMaximo) {
            c->setFieldOfView(c->fieldOfView() + dt * velocidade / desacelera);
            // The divisor grows with each widening frame (1, 1.05, 1.1), so the steps shrink on
            // the way.
            desacelera += 0.05f;
        }
        if (c->fieldOfView() >= fovMaximo) {
            efeito = false;
            retorno = true;
            desacelera = 1.0f;
        }
    } else if (retorno) {
        if (c->fieldOfView() > fovInicial) {
            c->setFieldOfView(c->fieldOfView() - dt * velocidade / 5.0f);
        } else {
            // The last step can overshoot, so the exact value is put back.
            c->setFieldOfView(fovInicial);
            retorno = false;
        }
    }
}

/*
 * Holds the aiming and burst timing that an enemy gun builds on. The gun takes its links first,
 * aims, then asks VoleioNaHora on each step whether to fire; after firing it calls FechouRajada,
 * which restarts the pause timer when the burst is complete.
 */
#include "game/enemy/ArmaQueMira.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/car/ControleCarro.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

void ArmaQueMira::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    variaveis = VariaveisUsuario::Instance;
    objetos = ControlaObjetos::Instance;
    controleCarro = ControleCarro::Instance;
    gameplay = ControlaGameplay::Instance;
    if (auto* cc = controleCarro.get()) transCarro = &cc->transform();
    if (!audioTiro) audioTiro = GetComponent<engine::AudioSource>();
    PegaOutrosLinks();
}

void ArmaQueMira::Reseta() {
    rajadas = 0;
    tiroTempo = 0.0f;
    intervaloTempo = 0.0f;
    qtdTiros = 0;
    pausa = 0.1f;
}

void ArmaQueMira::Mira() {
    auto* a = arma.get();
    auto* alvo = transCarro.get();
    if (!a || !alvo) return;
    engine::Vector3 p = a->position();
    engine::Vector3 q = alvo->position();
    float dx = q.x - p.x, dz = q.z - p.z;
    if (std::fabs(dx) < 1e-5f && std::fabs(dz) < 1e-5f) return;
    engine::Vector3 e = a->eulerAngles();
    // With x as the first argument, yaw 0 points along +z: dx = 1, dz = 0 gives 90 degrees.
    a->setEulerAngles({e.x, std::atan2(dx, dz) * engine::Mathf::Rad2Deg, e.z});
}

bool ArmaQueMira::VoleioNaHora(float intervalo) {
    float dt = engine::Time::deltaTime();
    intervaloTempo += dt;
    if (intervaloTempo <= pausa) return false;
    tiroTempo += dt;
    if (tiroTempo <= intervalo) return false;
    tiroTempo = 0.0f;
    return true;
}

bool ArmaQueMira::FechouRajada() {
    if (++qtdTiros < 3) return false;
    qtdTiros = 0;
    intervaloTempo = 0.0f;
    return true;
}

#include "game/ladder/ArmaSubChefe.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/car/ControleCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

void ArmaSubChefe::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    variaveis = VariaveisUsuario::Instance;
    objetos = ControlaObjetos::Instance;
    controleCarro = ControleCarro::Instance;
    gameplay = ControlaGameplay::Instance;
    if (auto* cc = controleCarro.get()) transCarro = &cc->transform();
    if (!audioTiro) audioTiro = GetComponent<engine::AudioSource>();
}

void ArmaSubChefe::Start() {
    PegaLinks();
    pausa = kPausa;
}

void ArmaSubChefe::Reseta() {
    rajadas = 0;
    tiroTempo = 0.0f;
    intervaloTempo = 0.0f;
    qtdTiros = 0;
    pausa = 0.1f;
}

void ArmaSubChefe::FixedUpdate() {
    PegaLinks();
    if (auto* a = arma.get(); a && transCarro) {
        engine::Vector3 p = a->position();
        engine::Vector3 q = transCarro->position();
        float dx = q.x - p.x, dz = q.z - p.z;
        if (std::fabs(dx) >= 1e-5f || std::fabs(dz) >= 1e-5f) {
            engine::Vector3 e = a->eulerAngles();
            a->setEulerAngles({e.x, std::atan2(dx, dz) * engine::Mathf::Rad2Deg, e.z});
        }
    }
    auto* corpo = visivel.get();
    if (!corpo || !corpo->visivel) return;
    float dt = engine::Time::deltaTime();
    intervaloTempo += dt;
    if (intervaloTempo <= pausa) return;
    tiroTempo += dt;
    if (tiroTempo <= kIntervalo) return;
    tiroTempo = 0.0f;
    if (auto* m = tiro.get(); m && objetos)
        objetos->CriaTiroInimigoLento(m->position(), arma ? arma->eulerAngles().y : m->eulerAngles().y);
    if (auto* s = audioTiro.get()) s->Play();
    if (++qtdTiros < 3) return;
    qtdTiros = 0;
    intervaloTempo = 0.0f;
    pausa = kPausa;
}

#include "game/enemy/ArmaInimiga.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

ArmaInimiga::ArmaInimiga() {
    RegisterMethod("Reseta", &ArmaInimiga::Reseta);
}

float ArmaInimiga::PausaDoCarro(int32_t dificuldade) {
    if (dificuldade == 3) return 0.5f;
    if (dificuldade == 2) return 0.8f;
    return 1.2f;
}

void ArmaInimiga::PegaLinks() {
    if (ligado_) return;
    ligado_ = true;
    variaveis = VariaveisUsuario::Instance;
    objetos = ControlaObjetos::Instance;
    controleCarro = ControleCarro::Instance;
    gameplay = ControlaGameplay::Instance;
    carro = MoveCarro::Instance;
    if (auto* cc = controleCarro.get()) transCarro = &cc->transform();
    if (!audioTiro) audioTiro = GetComponent<engine::AudioSource>();
}

void ArmaInimiga::Start() {
    PegaLinks();
    // The bosses' guns open with their long pause.
    if (subChefe)
        pausa = 1.5f;
    else if (preChefe)
        pausa = 1.0f;
}

void ArmaInimiga::Rearma() {
    rajadas = 0;
    tiroTempo = 0.0f;
    pausa = 0.1f;
}

void ArmaInimiga::Reseta() {
    rajadas = 0;
    tiroTempo = 0.0f;
    intervaloTempo = 0.0f;
    qtdTiros = 0;
    pausa = 0.1f;
}

void ArmaInimiga::Mira() {
    auto* a = arma.get();
    auto* alvo = transCarro.get();
    if (!a || !alvo) return;
    engine::Vector3 p = a->position();
    engine::Vector3 q = alvo->position();
    float dx = q.x - p.x, dz = q.z - p.z;
    if (std::fabs(dx) < 1e-5f && std::fabs(dz) < 1e-5f) return;
    engine::Vector3 e = a->eulerAngles();
    a->setEulerAngles({e.x, std::atan2(dx, dz) * engine::Mathf::Rad2Deg, e.z});
}

void ArmaInimiga::Dispara() {
    auto* o = objetos.get();
    float guinada = arma ? arma->eulerAngles().y : 0.0f;
    auto flash = [](const engine::Ref<engine::ui::TweenScale>& t) {
        if (auto* tw = t.get()) {
            tw->ResetToBeginning();
            tw->PlayForward();
        }
    };
    if (subChefe) {
        // Fixed muzzles: each bullet leaves along its own muzzle's yaw.
        if (auto* m = tiroNormal.get(); m && o)
            o->CriaTiroInimigoMaisLento(m->position(), m->eulerAngles().y);
        flash(tweenDisparo1);
    } else {
        for (auto* m : {tiroNormal.get(), tiroNormal2.get()}) {
            if (!m || !o) continue;
            if (preChefe)
                o->CriaTiroInimigoLento(m->position(), guinada);
            else
                o->CriaTiroInimigo(m->position(), guinada);
        }
        flash(tweenDisparo1);
        if (tiroNormal2) flash(tweenDisparo2);
    }
    if (auto* s = audioTiro.get()) s->Play();
}

void ArmaInimiga::FixedUpdate() {
    PegaLinks();
    bool papelCarro = !preChefe && !subChefe;
    if (!subChefe) Mira();
    auto* corpo = visivel.get();
    if (!corpo || !corpo->visivel) return;
    if (papelCarro) {
        auto* mc = carro.get();
        if (mc && mc->ultra) return;
        if (rajadas >= kRajadasPorVida) return;
    }
    float dt = engine::Time::deltaTime();
    intervaloTempo += dt;
    if (intervaloTempo <= pausa) return;
    tiroTempo += dt;
    float intervalo = subChefe ? kIntervaloSubChefe : preChefe ? kIntervaloPreChefe : kIntervaloCarro;
    if (tiroTempo <= intervalo) return;
    tiroTempo = 0.0f;
    Dispara();
    if (++qtdTiros < 3) return;
    qtdTiros = 0;
    intervaloTempo = 0.0f;
    if (subChefe) {
        pausa = 1.5f;
    } else if (preChefe) {
        pausa = 1.0f;
    } else {
        pausa = PausaDoCarro(gameplay ? gameplay->fatorDificuldade : 0);
        ++rajadas;
    }
}

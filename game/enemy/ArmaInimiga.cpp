/*
 * Aims and fires an enemy gun on the physics step. FixedUpdate turns the barrel (a sub-boss's
 * stays put), then passes a row of gates, a visible body first and for traffic also the player's
 * ultra state and the burst quota, before the inherited burst clock may release a volley. A volley
 * asks ControlaObjetos for its bullets, and a closed burst sets the pause that the clock waits out
 * next.
 */
#include "game/enemy/ArmaInimiga.h"

#include "game/car/MoveCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"

void ArmaInimiga::RegisterMethods(engine::MethodTable& m) {
    m.Add("Reseta", &ArmaInimiga::Reseta);
}

// A difficulty other than 2 or 3 gets the longest pause, including the 0 that FixedUpdate passes
// when there is no gameplay link.
float ArmaInimiga::PausaDoCarro(int32_t dificuldade) {
    if (dificuldade == 3) return 0.5f;
    if (dificuldade == 2) return 0.8f;
    return 1.2f;
}

void ArmaInimiga::PegaOutrosLinks() {
    carro = MoveCarro::Instance;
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
        // Returning before the clock is stepped freezes it: time spent in ultra counts toward
        // neither the pause nor the interval.
        if (mc && mc->ultra) return;
        // With both muzzles present the quota comes to 2 bursts x 3 volleys x 2 muzzles = 12
        // bullets, until rajadas is cleared.
        if (rajadas >= kRajadasPorVida) return;
    }
    float intervalo = subChefe ? kIntervaloSubChefe : preChefe ? kIntervaloPreChefe : kIntervaloCarro;
    if (!VoleioNaHora(intervalo)) return;
    Dispara();
    if (!FechouRajada()) return;
    if (subChefe) {
        pausa = 1.5f;
    } else if (preChefe) {
        pausa = 1.0f;
    } else {
        pausa = PausaDoCarro(gameplay ? gameplay->fatorDificuldade : 0);
        ++rajadas;
    }
}

#include "game/finalbosses/Chefe10.h"

#include "engine/tween/Tweens.h"
#include "game/finalbosses/Chefe10Par.h"
#include "game/foundation/SaveGame.h"
#include "game/road/ControlaInimigos.h"

int32_t Chefe10::qtdMortos = 0;

namespace {
constexpr const char* kMisseis = "CriaMissilTeleguiadoPreChefe";

void Liga(const engine::Ref<engine::GameObject>& go, bool ligado) {
    if (auto* g = go.get()) g->SetActive(ligado);
}
}  // namespace

Chefe10::Chefe10() {
    limiteEntrada = 4.0f;
    primeiroMove = 4.0f;
    periodoMove = 4.0f;
    indiceChefe = 9;
}

void Chefe10::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Tiro1", &Chefe10::Tiro1);
    m.Add("Tiro2", &Chefe10::Tiro2);
    m.Add("Carrega", &Chefe10::Carrega);
    m.Add("Laser", &Chefe10::Laser);
    m.Add("DesativaLaser", &Chefe10::DesativaLaser);
    m.Add("Embaixo", &Chefe10::Embaixo);
    m.Add("EmCima", &Chefe10::EmCima);
}

void Chefe10::Awake() {
    posLocalInicial_ = transform().localPosition();
    if (auto* corpo = transCarroceria.get()) corpoLocalInicial_ = corpo->localPosition();
}

void Chefe10::Prepara() {
    posicao = naveEsq ? 1 : 3;
}

void Chefe10::OnEnable() {
    PadraoChefe::OnEnable();
    // The pair has appeared: a new fight counts its ships from 0.
    qtdMortos = 0;
    // From the enabling, while still coming down the road: they only show once a move has brought it low.
    Invoke("Carrega", 1.5f);
    Invoke("Laser", 2.0f);
    InvokeRepeating("Tiro1", 1.0f, 3.0f);
    InvokeRepeating("Tiro2", 2.0f, 3.0f);
}

void Chefe10::Reinicia() {
    engine::Tweens::Kill(&transform());
    transform().setLocalPosition(posLocalInicial_);
    transform().setLocalEulerAngles(engine::Vector3::zero);
    if (auto* corpo = transCarroceria.get()) {
        engine::Tweens::Kill(corpo);
        corpo->setLocalPosition(corpoLocalInicial_);
    }
    chegou = movendo = direita = dobra = embaixo = false;
    posicao = naveEsq ? 1 : 3;
    posicaoAtual = engine::Vector3::zero;
    Liga(laser, false);
    Liga(carregando, false);
}

void Chefe10::Move() {
    engine::Ref<Chefe10> eu(this);
    const bool desce = posicao == 3;
    if (auto* corpo = transCarroceria.get()) {
        auto t =
            engine::Tweens::MoveLocalY(*corpo, desce ? kYBaixo : kYAlto, 1.0f).SetEase(engine::Ease::OutBack);
        t.OnComplete([eu, desce] {
            if (auto* nave = eu.get()) desce ? nave->Embaixo() : nave->EmCima();
        });
    }
    engine::Tweens::MoveX(transform(), desce ? kXBaixo : kXAlto, 2.0f)
        .SetDelay(1.0f)
        .SetEase(engine::Ease::InOutBack);
    if (auto* c = col.get()) c->setCenter({0.0f, desce ? kColBaixo : kColAlto, kColZ});
    posicao = desce ? 1 : 3;
    dobra = movendo = true;
}

// The tweens move the ship; the glide of the pattern must not.
void Chefe10::NoPosto(float /*dt*/) {}

void Chefe10::Tiro1() {
    if (embaixo) Liga(tiro1, true);
}

void Chefe10::Tiro2() {
    if (embaixo) Liga(tiro2, true);
}

void Chefe10::Carrega() {
    if (embaixo) Liga(carregando, true);
}

void Chefe10::Laser() {
    if (embaixo) Liga(laser, true);
    Invoke("DesativaLaser", 2.0f);
}

// 2 s of beam every 3 s, shown only by the low ship.
void Chefe10::DesativaLaser() {
    Liga(laser, false);
    Liga(carregando, false);
    Invoke("Carrega", 0.5f);
    Invoke("Laser", 1.0f);
}

void Chefe10::Destruido() {
    auto* i = inimigos.get();
    const int32_t antes = qtdMortos++;
    if (antes == 0 && i) i->InvokeRepeating(kMisseis, 1.0f, 1.5f);
    // A ship that is down neither moves nor fires.
    CancelInvoke();
    Liga(laser, false);
    Liga(carregando, false);
    if (qtdMortos < 2) return;
    if (PosJogo()) {
        MorteFim();
        if (i) i->CancelInvoke(kMisseis);
        igual = false;
    } else {
        ReportaConquista();
        if (i) i->CancelInvoke(kMisseis);
        if (auto* s = som.get()) s->Stop();
        SaveGame::Instance().Save<bool>("fim", true);
        qtdMortos = 0;
        CompletaFase();
    }
    qtdMortos = 0;
    // The pair goes with its last ship, so that the next call of this copy brings both back.
    if (auto* pai = transform().parent(); pai && pai->GetComponent<Chefe10Par>())
        pai->gameObject().SetActive(false);
}

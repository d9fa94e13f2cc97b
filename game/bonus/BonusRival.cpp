/*
 * Releases a beaten rival's token onto the road and settles what happens when it is caught or
 * missed. Start stores the token's place in the rival car and decides whether it may pay; Libera
 * then detaches it, turns its trigger and physics on and throws it ahead. In a normal run a catch
 * sets the rival's flag in ControlaGameplay, while in the post-game (fim) both endings send the
 * token back to its stored place through VoltaAoCarro.
 */
#include "game/bonus/BonusRival.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

void BonusRival::Awake() {
    trans = &transform();
    if (!col) col = GetComponent<engine::SphereCollider>();
    if (!rigid) rigid = GetComponent<engine::Rigidbody>();
}

void BonusRival::PegaLinks() {
    carro = MoveCarro::Instance;
    objetos = ControlaObjetos::Instance;
    variaveis = VariaveisUsuario::Instance;
    achievs = ControlaAchievsGUI::Instance;
    gameplay = ControlaGameplay::Instance;
}

// Maps places 0-3 to the flags rivalColetado1 to rivalColetado4, so place 2 reads rivalColetado3.
// Without a gameplay link, or with another place number, the answer is false and the token can
// still be released.
bool BonusRival::RivalJaColetado() const {
    auto* g = gameplay.get();
    if (!g) return false;
    switch (qualRival) {
        case 0:
            return g->rivalColetado1;
        case 1:
            return g->rivalColetado2;
        case 2:
            return g->rivalColetado3;
        case 3:
            return g->rivalColetado4;
        default:
            return false;
    }
}

void BonusRival::Start() {
    PegaLinks();
    pai = transform().parent();
    posInicial = transform().localPosition();
    // Loaded before the check below, which needs both this flag and the gameplay link set by
    // PegaLinks.
    fim = SaveGame::Instance().Load<bool>("fim", false);
    // It rides inside the rival car, out of reach, until Libera.
    if (auto* c = col.get()) c->setEnabled(false);
    // A rival beaten in an earlier run pays no second token; the post-game pays every time.
    if (!fim && RivalJaColetado()) {
        podeLiberar = false;
        gameObject().SetActive(false);
    }
}

void BonusRival::Libera() {
    if (!podeLiberar) return;
    auto* v = variaveis ? variaveis.get() : VariaveisUsuario::Instance.get();
    if (!v || !v->vivo) return;
    auto* o = objetos ? objetos.get() : ControlaObjetos::Instance.get();
    if (o) transform().SetParent(o->bonusContainer.get(), true);
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* rb = rigid.get()) {
        // A kinematic body ignores forces, so this must come before the two AddForce calls.
        rb->setIsKinematic(false);
        rb->WakeUp();
        auto* mc = MoveCarro::Instance.get();
        bool ultra = mc && mc->ultra;
        float frente =
            ultra ? engine::Random::Range(1200.0f, 1800.0f) : engine::Random::Range(300.0f, 900.0f);
        float lado = engine::Random::Range(-750.0f, 750.0f);
        rb->AddForce({0.0f, 0.0f, frente});
        rb->AddForce({lado, 0.0f, 0.0f});
    }
    if (auto* p = particulas.get()) p->Play();
    if (auto* m = mira.get()) m->Play();
    if (o) {
        auto* eu = &gameObject();
        // Guards against a second entry for the same token if Libera runs again.
        bool listado = std::any_of(o->rivaisAtivos.begin(), o->rivaisAtivos.end(),
                                   [eu](const engine::Ref<engine::GameObject>& r) { return r.get() == eu; });
        if (!listado) o->rivaisAtivos.emplace_back(eu);
    }
}

void BonusRival::Update() {
    auto* c = carro.get();
    bool em3D = c && c->vendo3D();
    transform().setEulerAngles({em3D ? 45.0f : 90.0f, 0.0f, 0.0f});
    // mudou is true while the symbol lies in 2D, so the two being equal means the view has just
    // changed. Switching to 3D gives true == true: mudou becomes false and one tween to 45 starts,
    // then the next frame compares true with false and does nothing.
    if (em3D == mudou) {
        mudou = !em3D;
        if (auto* s = simbolo.get()) engine::Tweens::Rotate(*s, {em3D ? 45.0f : 90.0f, 0.0f, 0.0f}, 0.8f);
    }
}

void BonusRival::VoltaAoCarro() {
    if (auto* g = gameplay.get()) g->RetiraGUIRivalFim();
    // Parent first, as posInicial is local to pai; the body is then made kinematic so physics no
    // longer moves it inside the car.
    transform().SetParent(pai.get(), false);
    transform().setLocalPosition(posInicial);
    if (auto* rb = rigid.get()) rb->setIsKinematic(true);
}

void BonusRival::OnTriggerEnter(engine::Collider& other) {
    auto* o = objetos.get();
    auto retiraDaLista = [this, o] {
        if (!o) return;
        auto* eu = &gameObject();
        auto& lista = o->rivaisAtivos;
        lista.erase(std::remove_if(lista.begin(), lista.end(),
                                   [eu](const engine::Ref<engine::GameObject>& r) { return r.get() == eu; }),
                    lista.end());
    };
    if (other.CompareTag("DestroiTraseiro")) {
        if (auto* rb = rigid.get()) rb->Sleep();
        retiraDaLista();
        gameObject().SetActive(false);
        if (fim) VoltaAoCarro();
        return;
    }
    if (!other.CompareTag("Player")) return;
    auto* g = gameplay.get();
    if (fim) {
        if (g) g->ContaRivalFim();
        VoltaAoCarro();
    } else if (g) {
        switch (qualRival) {
            case 0:
                g->rivalColetado1 = true;
                break;
            case 1:
                g->rivalColetado2 = true;
                break;
            case 2:
                g->rivalColetado3 = true;
                break;
            case 3:
                g->rivalColetado4 = true;
                break;
            default:
                break;
        }
    }
    if (auto* c = carro.get()) c->Rival();
    if (auto* rb = rigid.get()) rb->Sleep();
    if (!fim) {
        retiraDaLista();
        if (auto* c = col.get()) c->setEnabled(false);
    }
    gameObject().SetActive(false);
}

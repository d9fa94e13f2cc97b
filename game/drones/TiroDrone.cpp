/*
 * Moves a pooled shot forward each frame and settles what its trigger meets: an enemy takes
 * damage, while an obstacle or the front limit only ends the flight. OnEnable restarts the flight,
 * OnTriggerEnter ends it, and the shot goes back under the shared container before it is switched
 * off. With a tween the ending is delayed: the shot sticks to what it hit and Destroi finishes the
 * return.
 */
#include "game/drones/TiroDrone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"

namespace {

CarroInimigo* InimigoDe(engine::Collider& other) {
    return CarroInimigo::DoObjeto(other.gameObject());
}

}  // namespace

void TiroDrone::RegisterMethods(engine::MethodTable& m) {
    m.Add("Destroi", &TiroDrone::Destroi);
}

void TiroDrone::Awake() {
    trans = &transform();
}

// The division truncates and comes last. With base 10, fator 50 and nivel 3 the bonus is 50 * 16 /
// 100 = 8, so 18 in all; with fator 5 and nivel 0 it is 50 / 100 = 0 and the base stays 10.
int32_t TiroDrone::DanoFinal(int32_t base, int32_t fator, int32_t nivel) {
    return base + (fator * (base + 2 * nivel)) / 100;
}

void TiroDrone::OnEnable() {
    // Links and level are read at the first enabling only; later reuses of the pooled object keep
    // them.
    if (!ligado_) {
        ligado_ = true;
        objetos = ControlaObjetos::Instance;
        fase = ControleFases::Instance;
        // Levels are stored from index 0, so kind 3 reads index 2; a kind of zero or less falls
        // back to index 0, and an index past the list leaves nivel as it was.
        size_t indice = qualTiro == 6 ? 5u : static_cast<size_t>(qualTiro > 0 ? qualTiro - 1 : 0);
        if (auto* o = objetos.get(); o && indice < o->niveisDrones.size()) nivel = o->niveisDrones[indice];
    }
    // A previous hit may have left move false and the tween reversed, so each reuse has to restore
    // both.
    move = true;
    if (auto* t = tween.get()) t->PlayForward();
    if (auto* t = trail.get()) {
        t->setEmitting(true);
        t->Clear();
    }
}

void TiroDrone::Update() {
    if (!move) return;
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (velocidade * engine::Time::deltaTime()));
}

// Undoes the parenting to a hit car or obstacle; otherwise the pooled shot would stay a child of
// that object.
void TiroDrone::VoltaAoContainer() {
    if (auto* o = objetos.get()) transform().SetParent(o->tirosContainer.get(), true);
}

void TiroDrone::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Inimigo")) {
        auto* inimigo = InimigoDe(other);
        if (!inimigo) return;
        int32_t fator = fase ? fase->fatorPoderTiroAtual : 0;
        int32_t d = DanoFinal(dano, fator, nivel);
        auto* o = objetos.get();
        auto p = transform().position();
        auto* alvo = &inimigo->transform();
        if (qualTiro == 3) {
            if (o) o->CriaExplosaoDrone3(p, alvo);
            // The freeze is set before the damage, and its end is scheduled on the enemy, so it
            // does not depend on this shot staying active. At nivel 5 it lasts 1.5 s.
            inimigo->freeze = true;
            inimigo->Invoke("CancelaFreeze", TempoFreeze(nivel));
            inimigo->Dano(d);
        } else {
            inimigo->Dano(d);
            // Checked after Dano, since the explosion is only wanted while both objects are still
            // active once the hit has been dealt.
            if (o && inimigo->gameObject().activeInHierarchy() && gameObject().activeInHierarchy()) {
                if (qualTiro == 6)
                    o->CriaExplosaoDrone6({p.x, p.y, p.z + 0.2f}, alvo);
                else if (qualTiro == 2)
                    o->CriaExplosaoMinuscula(p, alvo);
                else if (qualTiro == 1)
                    o->CriaExplosaoDrone1(p, alvo);
            }
        }
        if (auto* t = tween.get()) {
            // Stuck to the car while it shrinks away.
            transform().SetParent(alvo, true);
            // Without this Update would keep pushing the shot forward, away from the car it now
            // hangs on.
            move = false;
            t->PlayReverse();
            Invoke("Destroi", 0.25f);
        } else {
            VoltaAoContainer();
            gameObject().SetActive(false);
        }
    } else if (other.CompareTag("DestroiDianteiro")) {
        VoltaAoContainer();
        gameObject().SetActive(false);
    } else if (other.CompareTag("Obstaculos")) {
        // Same ending as on an enemy, but with no damage and 0.3 s for the shrink.
        if (auto* t = tween.get()) {
            transform().SetParent(&other.transform(), true);
            move = false;
            t->ResetToBeginning();
            t->PlayReverse();
            Invoke("Destroi", 0.3f);
        } else {
            VoltaAoContainer();
            gameObject().SetActive(false);
        }
    }
}

// Delayed end of a shot with a tween. The parent is changed before the object goes inactive, and
// the trail is emptied so that no old streak remains for the next use.
void TiroDrone::Destroi() {
    VoltaAoContainer();
    transform().setLocalScale({1.0f, 1.0f, 0.0f});
    if (auto* t = trail.get()) {
        t->Clear();
        t->setEmitting(false);
    }
    gameObject().SetActive(false);
}

/*
 * Throws a dropped bonus, keeps it turned to the current view and hands its effect to the car when
 * it is collected. Each activation is a new throw, made in OnEnable; Update then caps the speed
 * and spins the piece. GerenciaBonus counts achievements and calls the car's method for tipo, and
 * Desabilita readies the object for its next use. The shared references come from PegaLinks, which
 * works once, from Start or from the first GerenciaBonus.
 */
#include "game/bonus/Bonus.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/MoveCarro.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"

namespace {

// The slot of the first of these achievements among the run's drawn ones.
void Sorteado(const ControlaAchievsGUI* achievs, std::initializer_list<int32_t> ids, int32_t& qual,
              int32_t& index) {
    // A qual of 0 means that none was drawn; index cannot say so, because 0 is also a real slot.
    // The ids are tried in the order given: with 5, 23 and 9 drawn, {22, 23, 24} gives qual 23 and
    // index 1.
    qual = index = 0;
    if (!achievs) return;
    for (int32_t id : ids) {
        const auto& s = achievs->achievsSorteados;
        auto it = std::find(s.begin(), s.end(), id);
        if (it != s.end()) {
            qual = id;
            index = static_cast<int32_t>(it - s.begin());
            return;
        }
    }
}

}  // namespace

void Bonus::RegisterMethods(engine::MethodTable& m) {
    m.Add("Desabilita", &Bonus::Desabilita);
}

void Bonus::Awake() {
    trans = &transform();
    // A body assigned beforehand is kept; otherwise it is looked for up the hierarchy, since it
    // may sit on a parent of this object.
    if (!rigid) rigid = GetComponentInParent<engine::Rigidbody>(true);
}

void Bonus::PegaLinks() {
    // The drawn achievements are read on the first call only, so the slots found then serve for
    // the whole life of this object.
    if (ligado_) return;
    ligado_ = true;
    carro = MoveCarro::Instance;
    objetos = ControlaObjetos::Instance;
    gameplay = ControlaGameplay::Instance;
    achievs = ControlaAchievsGUI::Instance;
    Sorteado(achievs.get(), {22, 23, 24}, qualAchievBloco8, indexBloco8);
    Sorteado(achievs.get(), {31, 32, 33}, qualAchievBloco11, indexBloco11);
    Sorteado(achievs.get(), {34, 35, 36}, qualAchievBloco12, indexBloco12);
}

void Bonus::Start() {
    PegaLinks();
}

void Bonus::OnEnable() {
    auto* rb = rigid.get();
    if (!rb) return;
    rb->WakeUp();
    // A reused body still has the motion of its last throw, which would add to the new one.
    rb->setVelocity(engine::Vector3::zero);
    rb->setAngularVelocity(engine::Vector3::zero);
    // Reads the singleton instead of carro, which may still be unset here because PegaLinks is not
    // called from OnEnable.
    auto* c = MoveCarro::Instance.get();
    bool ultra = c && c->ultra;
    // Drops scatter ahead of the car, farther while Ultra rushes down the road.
    float frente = ultra ? engine::Random::Range(1400.0f, 2000.0f) : engine::Random::Range(400.0f, 1000.0f);
    float lado = engine::Random::Range(-850.0f, 850.0f);
    rb->AddForce({0.0f, 0.0f, frente});
    rb->AddForce({lado, 0.0f, 0.0f});
}

void Bonus::Update() {
    if (auto* rb = rigid.get()) {
        auto v = rb->velocity();
        // Shortens the velocity to the limit but keeps its direction.
        if (v.magnitude() > kVelocidadeMaxima) rb->setVelocity(v.normalized() * kVelocidadeMaxima);
    }
    rotacao += velocidade * engine::Time::deltaTime();
    auto* c = carro.get();
    bool em3D = c && c->vendo3D();
    auto* t = trans.get();
    if (!t) return;
    // The 3D view tilts the piece 45 degrees and spins it on z; the other lays it flat at 90 and
    // spins it on y. mudou remembers which view was last applied, so the symbol's 0.8 s turn
    // starts once per change and not on each frame.
    if (em3D) {
        t->setEulerAngles({45.0f, 0.0f, rotacao});
        if (mudou) {
            mudou = false;
            if (auto* s = simbolo.get()) engine::Tweens::Rotate(*s, {45.0f, 0.0f, 0.0f}, 0.8f);
        }
    } else {
        t->setEulerAngles({90.0f, rotacao, 0.0f});
        if (!mudou) {
            mudou = true;
            if (auto* s = simbolo.get()) engine::Tweens::Rotate(*s, {90.0f, 0.0f, 0.0f}, 0.8f);
        }
    }
}

void Bonus::GerenciaBonus() {
    PegaLinks();
    if (auto* a = achievs.get()) {
        // Loot does not count towards the first group. An Ultra can count twice, once there and
        // once in its own group, and so can a Drone.
        bool loot = tipo == Tipo::Gema || tipo == Tipo::OuroExtra || tipo == Tipo::Ouro || tipo == Tipo::XP ||
                    tipo == Tipo::Missao;
        if (!loot && qualAchievBloco8 != 0) a->ContaAchiev(indexBloco8, 1);
        if (tipo == Tipo::Ultra && qualAchievBloco11 != 0) a->ContaAchiev(indexBloco11, 1);
        if (tipo == Tipo::Drone && qualAchievBloco12 != 0) a->ContaAchiev(indexBloco12, 1);
    }
    auto* c = carro.get();
    // Covers a car that did not exist yet when PegaLinks ran.
    if (!c) c = MoveCarro::Instance.get();
    if (!c) return;
    switch (tipo) {
        case Tipo::Ultra:
            c->Ultra();
            break;
        case Tipo::Bullet:
            c->Bullet();
            break;
        case Tipo::Veiculo:
            c->Aviao();
            break;
        case Tipo::Magneto:
            c->Magneto();
            break;
        case Tipo::Vida:
            c->Vida();
            break;
        case Tipo::Tiro:
            c->Tiro();
            break;
        case Tipo::Pontos:
            c->Pontos();
            break;
        case Tipo::Especial:
            c->Especial();
            break;
        case Tipo::Drone:
            c->Drone();
            break;
        case Tipo::Gema:
            c->Gema();
            break;
        case Tipo::OuroExtra:
            c->Ouro(10);
            break;
        case Tipo::Ouro:
            c->Ouro(1);
            break;
        case Tipo::XP:
            c->XP();
            break;
        case Tipo::Missao:
            if (auto* g = gameplay.get()) g->ContaMissao();
            c->Missao();
            if (auto* som = c->audioBonusMissao.get()) som->Play();
            break;
        case Tipo::Hovercraft:
            c->Hovercraft();
            break;
    }
}

void Bonus::Desabilita() {
    // The pooled object goes first, so that showing the body again does not count as a new throw.
    auto* raiz = rigid ? &rigid->gameObject() : &gameObject();
    raiz->SetActive(false);
    if ((tipo == Tipo::Gema || tipo == Tipo::OuroExtra) && auraOuro) auraOuro->SetActive(true);
    if (auto* s = sombra.get()) s->SetActive(true);
    // With the body on a parent, this object is set active again under the inactive root, ready to
    // show when the root returns. When both are the same object, the call would undo the
    // SetActive(false) above, hence the test.
    if (raiz != &gameObject()) gameObject().SetActive(true);
}

/*
 * Assembles enemy bodies, boss sounds, muzzle flashes, damage relays and missile bodies from
 * engine components. The helpers add components to an object the caller owns and mostly hand back
 * references for further set-up. A body is built in order: Cinematico makes the rigidbody that
 * CorpoInimigo then stores. The relay has two halves tied by one controller name, one registering
 * the animation and the other attaching it.
 */
#include "game/scenes/gameplay/GameplayPecas.h"

#include <memory>

#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"

namespace game::gameplay {

namespace {
constexpr float kPeriodoRele = 6.0f;
constexpr const char* kControleRele = "Chefes/Rele";
}  // namespace

engine::Rigidbody& Cinematico(engine::GameObject& go) {
    auto& rb = go.AddComponent<engine::Rigidbody>();
    rb.setIsKinematic(true);
    rb.setUseGravity(false);
    return rb;
}

CarroInimigo& CorpoInimigo(engine::GameObject& raiz, int32_t vida, int32_t dano, int32_t varsk,
                           engine::Rigidbody& rb) {
    auto& c = raiz.AddComponent<CarroInimigo>();
    // Current and initial life start equal, so the enemy begins at full life.
    c.vida = c.vidaInicial = vida;
    c.dano = dano;
    c.varsk = varsk;
    c.rigid = &rb;
    return c;
}

engine::AudioSource& SomDeChefe(engine::GameObject& go, const std::string& clip, bool loop) {
    auto& s = go.AddComponent<engine::AudioSource>();
    s.setClip(clip);
    s.setLoop(loop);
    s.setPlayOnAwake(loop);
    return s;
}

engine::ui::TweenScale& Flash(engine::GameObject& pai, const std::string& nome,
                              const engine::Vector3& tamanho) {
    auto& go = Filho(pai, nome);
    Caixa(go, "Disparo", tamanho, Cor::TiroInimigo);
    go.transform().setLocalScale(engine::Vector3::zero);
    auto& t = go.AddComponent<engine::ui::TweenScale>();
    // Enabling the tween runs it from full size to nothing, so the flash ends as invisible as it
    // began.
    t.from = engine::Vector3::one;
    t.to = engine::Vector3::zero;
    t.duration = 0.1f;
    // The flash follows game time, so it slows or freezes with it.
    t.ignoreTimeScale = false;
    t.setEnabled(false);
    return t;
}

void Rele(engine::GameObject& raiz) {
    raiz.AddComponent<engine::Animator>().setController(kControleRele);
}

void RegistraRele() {
    auto controle = std::make_shared<engine::AnimatorController>(kControleRele);
    engine::AnimationClip clip("Combate", kPeriodoRele, true);
    // The event falls at 5.95 s of the 6 s loop, just inside its end rather than on the seam where
    // the clip wraps.
    clip.AddEvent(kPeriodoRele - 0.05f, "Dano");
    controle->AddState(0, "Combate", clip);
    engine::AnimatorController::Register(controle);
}

CorpoMissil CorpoDeMissil(engine::GameObject& go) {
    // One size serves both trigger and visible box, so what is seen is what hits.
    constexpr engine::Vector3 kTamanho{0.6f, 0.6f, 1.6f};
    go.setTag("Obstaculos");
    go.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});  // flies toward the player
    Gatilho(go, kTamanho);
    Caixa(go, "Missil", kTamanho, Cor::Missil);
    auto& trail = go.AddComponent<engine::TrailRenderer>();
    SemCaixa(trail);
    trail.setEnabled(false);
    trail.setEmitting(false);
    trail.setTime(0.4f);
    auto& voo = go.AddComponent<engine::AudioSource>();
    voo.setClip("missil");
    voo.setPlayOnAwake(false);
    // The struct holds references, valid only as long as the missile's components exist.
    return {trail, voo};
}

}  // namespace game::gameplay

// The power-ups and pick-up effects of the player's car: Ultra, Bullet, the magnet, the weapon and score
// boosts, the plane, the hovercraft, the drones and the specials, with the shield flags they raise.
#include <algorithm>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/ControlaGemas.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"

namespace {

using engine::Vector3;

// Null-tolerant switch that the overlays, auras, plane parts and drones go through, so callers can
// pass references that are not set in the scene.
void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

}  // namespace

// A source that is null, inactive or disabled is skipped without an error, so the power-ups can
// request sounds unconditionally.
void MoveCarro::Toca(const engine::Ref<engine::AudioSource>& som) {
    if (auto* s = som.get())
        if (s->isActiveAndEnabled()) s->Play();
}

void MoveCarro::Particula(const engine::Ref<engine::ParticleSystem>& p) {
    if (auto* ps = p.get()) ps->Play();
}

void MoveCarro::MostraAura(const engine::Ref<engine::GameObject>& aura, bool ativo) {
    Mostra(aura, ativo);
}

void MoveCarro::Coleta(bool ativo) {
    if (auto* col = colliderMagneto.get()) col->setEnabled(ativo);
}

// Brings the Ultra arrow back to its rest pose. The tweens are killed first, because one still
// running would overwrite the position and scale set here on its next step.
void MoveCarro::ReiniciaSeta() {
    auto* rig = controleCarro.get();
    auto* seta = rig ? rig->ultraSetaScale.get() : nullptr;
    if (!seta) return;
    engine::Tweens::Kill(seta);
    seta->setLocalPosition(Vector3::zero);
    seta->setLocalScale(Vector3::one);
}

void MoveCarro::FOV(bool frente) {
    for (auto* fov : {camFOV.get(), camAltFOV.get()})
        if (fov) fov->Play(frente);
}

// The three hazard switches move together: the plane and the hovercraft close them on entry, and
// PousaAviao and SaiDaAgua open them again.
void MoveCarro::PerigosLiberados(bool liberados) {
    if (auto* i = inimigos.get()) {
        i->criaMissil = liberados;
        i->criaBarreira = liberados;
        i->criaPonteRua = liberados;
    }
}

// Drives the run's speed from its current value to `alvo`. The lambdas hold a Ref and test it at
// each step, because the gameplay object can go away while the tween is running; the getter then
// gives 0 and the setter does nothing.
void MoveCarro::TweenDaVelocidade(float alvo, float duracao) {
    auto* g = gameplay.get();
    if (!g) return;
    engine::Ref<ControlaGameplay> ref(g);
    _speedTween = engine::Tweens::To([ref] { return ref ? ref->velocidade : 0.0f; },
                                     [ref](float v) {
                                         if (auto* gp = ref.get()) gp->velocidade = v;
                                     },
                                     alvo, duracao)
                      .SetTarget(g, "velocidade");
}

// Copies the upgrade levels into seven outputs of the same type, so swapped arguments would still
// compile: keep the order at each call. Without `variaveis` every level is 0, which leaves each
// power-up its base duration.
void MoveCarro::Niveis(int32_t& ultraL, int32_t& bulletL, int32_t& magnetoL, int32_t& tiroL, int32_t& dobroL,
                       int32_t& veiculoL, int32_t& hoverL) const {
    auto* v = variaveis.get();
    ultraL = v ? v->levelUltra : 0;
    bulletL = v ? v->levelBullet : 0;
    magnetoL = v ? v->levelMagneto : 0;
    tiroL = v ? v->levelTiroPU : 0;
    dobroL = v ? v->levelDobro : 0;
    veiculoL = v ? v->levelVeiculo : 0;
    hoverL = v ? v->levelHovercraft : 0;
}

// Stops an end routine and empties its handle. Whatever that routine had still to undo (flags,
// shield, view, auras) stays as it is, so the caller must either start a new routine or do the
// undoing itself.
void MoveCarro::Para(engine::CoroutineHandle& rotina) {
    if (rotina.IsRunning()) StopCoroutine(rotina);
    rotina = {};
}

// The division drops the remainder before the base is added, so with a divisor of 2 a level counts
// only at each second step: level 3 with base 4 gives 1 + 4 = 5 seconds, the same as level 2.
float MoveCarro::Duracao(int32_t nivel, int32_t divisor, int32_t base) {
    return static_cast<float>(nivel / divisor + base);
}

// Raises the flags and the shield at once and leaves all the undoing to FimUltra. Does nothing
// while `paraEventos` is set.
void MoveCarro::Ultra() {
    auto* g = gameplay.get();
    if (g && g->paraEventos) return;
    Toca(audioBonusUltraIn);
    // Keeps the speed to return to, so it must be read before the tween below changes it. In
    // flight the current speed is the plane's, and the value stored at take-off has to survive for
    // the landing.
    if (!aviao && g) velocidadeAtual = g->velocidade;
    bonus3D = ultra = escudoUltra = true;
    ReiniciaSeta();
    auto* rig = controleCarro.get();
    if (rig)
        if (auto* seta = rig->ultraSetaScale.get()) seta->gameObject().SetActive(true);
    visao3D(View3DType::Ultra);
    TweenDaVelocidade(18.0f, 0.75f);
    if (rig) {
        MostraAura(rig->auraUltra, true);
        Particula(rig->loadUltra);
    }
    Mostra(ultraTela, true);
    FOV(true);
    // Read once and handed to the end routine, so that the boost is spent by the Ultra that
    // started with it. A boosted Ultra waits a fixed 6 seconds; otherwise level 5 gives 5 / 2 + 4
    // = 6 as well, and level 0 gives 4.
    bool booster = g && g->boostUltra;
    int32_t u, b, m, t, d, ve, h;
    Niveis(u, b, m, t, d, ve, h);
    // A second pick-up replaces the pending end, so the time starts over instead of adding up.
    Para(rotinaUltra);
    rotinaUltra = StartCoroutine(FimUltra(booster ? 6.0f : Duracao(u, 2, 4), booster));
    if (booster)
        if (auto* o = objetos.get()) o->ultraNaTela = true;
}

// Ends Ultra in stages after `espera`: the arrow flies off, the enemies are cleared at 0.2 s, the
// effect ends at 0.5 s, the arrow is reset at 0.8 s and the shield falls at 1.8 s. The shield goes
// last so that the car is still covered while speed and view return to normal.
engine::Coroutine MoveCarro::FimUltra(float espera, bool booster) {
    co_await engine::WaitForSeconds{espera};
    if (booster)
        if (auto* g = gameplay.get()) {
            g->boostUltra = false;
            g->OrganizaBoosts();
        }
    auto* rig = controleCarro.get();
    if (rig)
        if (auto* seta = rig->ultraSetaScale.get()) {
            // Both tweens last 0.8 s, which is the sum of the next three waits (0.2 + 0.3 + 0.3).
            // ReiniciaSeta comes after them; changing one of these times alone would cut the
            // flight short or leave the arrow hanging.
            engine::Tweens::MoveLocalZ(*seta, 30.0f, 0.8f);
            engine::Tweens::Scale(*seta, 3.0f, 0.8f);
        }
    co_await engine::WaitForSeconds{0.2f};
    if (auto* i = inimigos.get()) i->Destroi();
    Toca(audioBonusUltraWoosh);
    co_await engine::WaitForSeconds{0.3f};
    if (auto* o = objetos.get()) o->ultraNaTela = false;
    bonus3D = false;
    ultra = false;
    // In flight, speed and view belong to the plane, whose own landing restores them.
    if (!aviao) {
        TweenDaVelocidade(velocidadeAtual, 0.75f);
        visao2D();
    }
    Toca(audioBonusUltraOut);
    Mostra(ultraTela, false);
    FOV(false);
    co_await engine::WaitForSeconds{0.3f};
    ReiniciaSeta();
    // Fetched again after the waits: a raw pointer taken before a suspension might no longer be
    // valid when the routine resumes.
    if (auto* r = controleCarro.get()) {
        MostraAura(r->auraUltra, false);
        if (auto* seta = r->ultraSetaScale.get()) seta->gameObject().SetActive(false);
    }
    co_await engine::WaitForSeconds{1.0f};
    escudoUltra = false;
}

// Immediate version of FimUltra, without the arrow's flight or the second of extra shield. The
// test also looks at the shield and the routine, because both outlast `ultra` and must still be
// ended during that tail.
void MoveCarro::ParaUltraNaHora() {
    if (!ultra && !escudoUltra && !rotinaUltra.IsRunning()) return;
    // Saved before the flag is cleared below; the speed is put back only if Ultra was still on.
    bool estavaLigado = ultra;
    Para(rotinaUltra);
    escudoUltra = false;
    if (auto* o = objetos.get()) o->ultraNaTela = false;
    // `bonus3D` is shared with Bullet, so it stays up if Bullet is still active.
    bonus3D = bullet;
    ultra = false;
    // The tween writes the speed at each step, so it has to be stopped before the direct
    // assignment, which it would otherwise overwrite.
    _speedTween.Kill();
    if (auto* g = gameplay.get(); g && estavaLigado && !aviao) g->velocidade = velocidadeAtual;
    visao2D();
    Toca(audioBonusUltraOut);
    ReiniciaSeta();
    if (auto* r = controleCarro.get()) {
        MostraAura(r->auraUltra, false);
        if (auto* seta = r->ultraSetaScale.get()) seta->gameObject().SetActive(false);
    }
    Mostra(ultraTela, false);
    FOV(false);
}

// Sets the flags, the view and the lower sound pitch straight away; the slow motion itself begins
// in FimBullet. For level 5 the duration is 5 / 4 + 2 = 3 seconds.
void MoveCarro::Bullet() {
    Toca(audioBonusBulletIn);
    escudoBullet = bullet = bonus3D = true;
    if (auto* m = musicaPrincipal.get()) m->setPitch(0.7f);
    if (auto* s = tiroAudio.get()) s->setPitch(0.7f);
    visao3D(View3DType::Bullet);
    Mostra(bulletTela, true);
    if (auto* r = controleCarro.get()) {
        MostraAura(r->auraBullet, true);
        Particula(r->loadBullet);
    }
    int32_t u, b, m, t, d, ve, h;
    Niveis(u, b, m, t, d, ve, h);
    Para(rotinaBullet);
    rotinaBullet = StartCoroutine(FimBullet(Duracao(b, 4, 2)));
}

// The time scale starts down after 0.4 s, toward the same 0.7 that the music and the shots already
// have as pitch. When `duracao` is over, time, pitch and view go back, and the shield holds for
// one more second.
engine::Coroutine MoveCarro::FimBullet(float duracao) {
    co_await engine::WaitForSeconds{0.4f};
    _timeTween = engine::Tweens::TimeScale(0.7f, 0.75f);
    co_await engine::WaitForSeconds{duracao};
    if (auto* o = objetos.get()) o->bulletNaTela = false;
    bonus3D = ultra;
    bullet = false;
    _timeTween = engine::Tweens::TimeScale(1.0f, 0.5f);
    if (!aviao) visao2D();
    Toca(audioBonusBulletOut);
    if (auto* m = musicaPrincipal.get()) m->setPitch(1.0f);
    if (auto* s = tiroAudio.get()) s->setPitch(1.0f);
    Mostra(bulletTela, false);
    if (auto* r = controleCarro.get()) MostraAura(r->auraBullet, false);
    co_await engine::WaitForSeconds{1.0f};
    escudoBullet = false;
}

void MoveCarro::ParaBulletNaHora() {
    if (!bullet && !escudoBullet && !rotinaBullet.IsRunning()) return;
    Para(rotinaBullet);
    escudoBullet = false;
    bullet = false;
    if (auto* o = objetos.get()) o->bulletNaTela = false;
    bonus3D = ultra;
    // The tween must go before the scale is set, or it would keep pulling time toward its own
    // target.
    _timeTween.Kill();
    engine::Time::setTimeScale(1.0f);
    visao2D();
    Toca(audioBonusBulletOut);
    if (auto* m = musicaPrincipal.get()) m->setPitch(1.0f);
    if (auto* s = tiroAudio.get()) s->setPitch(1.0f);
    Mostra(bulletTela, false);
    if (auto* r = controleCarro.get()) MostraAura(r->auraBullet, false);
}

// Collecting works from the moment of the pick-up, while the aura follows 0.3 s later in
// FimMagneto. Level 4 gives 4 / 2 + 3 = 5 seconds after that delay.
void MoveCarro::Magneto() {
    Toca(audioBonusMagneto);
    Coleta(true);
    if (auto* r = controleCarro.get()) Particula(r->loadMagneto);
    int32_t u, b, m, t, d, ve, h;
    Niveis(u, b, m, t, d, ve, h);
    Para(rotinaMagneto);
    rotinaMagneto = StartCoroutine(FimMagneto(Duracao(m, 2, 3)));
}

engine::Coroutine MoveCarro::FimMagneto(float duracao) {
    co_await engine::WaitForSeconds{0.3f};
    if (auto* r = controleCarro.get()) MostraAura(r->auraMagneto, true);
    co_await engine::WaitForSeconds{duracao};
    // The plane and the hovercraft collect with the same field until their own end.
    if (!aviao && !hovercraft) Coleta(false);
    if (auto* r = controleCarro.get()) MostraAura(r->auraMagneto, false);
}

void MoveCarro::Tiro() {
    Toca(audioBonusTiro);
    bool booster = gameplay && gameplay->boostTiro;
    // Raises the level up to a ceiling of 3, or of 2 with the booster. At the ceiling the pick-up
    // adds no level but still starts its own end below.
    if (levelTiro <= (booster ? 1 : 2)) ++levelTiro;
    if (auto* r = controleCarro.get()) Particula(r->loadTiro);
    int32_t u, b, m, t, d, ve, h;
    Niveis(u, b, m, t, d, ve, h);
    // Weapon pick-ups stack: each one has its own end.
    StartCoroutine(FimTiro(Duracao(t, 2, 3)));
}

engine::Coroutine MoveCarro::FimTiro(float duracao) {
    co_await engine::WaitForSeconds{0.3f};
    if (auto* r = controleCarro.get()) MostraAura(r->auraTiro, true);
    co_await engine::WaitForSeconds{duracao};
    if (auto* r = controleCarro.get()) MostraAura(r->auraTiro, false);
    bool booster = gameplay && gameplay->boostTiro;
    // The floor is 0, or 1 with the booster. It is needed because a pick-up taken at the ceiling
    // has an end without having added a level: after four pick-ups without the booster the ends go
    // 3, 2, 1, 0 and the last one changes nothing.
    if (levelTiro >= (booster ? 2 : 1)) --levelTiro;
}

void MoveCarro::Pontos() {
    Toca(audioBonusDobro);
    // Assigned, not multiplied, so a second pick-up does not compound the bonus: it stays at 2 and
    // only the time starts over.
    if (auto* g = gameplay.get()) g->bonusVarsk = 2.0f;
    if (auto* r = controleCarro.get()) Particula(r->loadPontos);
    int32_t u, b, m, t, d, ve, h;
    Niveis(u, b, m, t, d, ve, h);
    Para(rotinaPontos);
    rotinaPontos = StartCoroutine(FimPontos(Duracao(d, 2, 3)));
}

engine::Coroutine MoveCarro::FimPontos(float duracao) {
    co_await engine::WaitForSeconds{0.3f};
    if (auto* r = controleCarro.get()) MostraAura(r->auraPontos, true);
    co_await engine::WaitForSeconds{duracao};
    if (auto* g = gameplay.get()) g->bonusVarsk = 1.0f;
    if (auto* r = controleCarro.get()) MostraAura(r->auraPontos, false);
}

float MoveCarro::CuraDoVida(float vida, int32_t /*levelVida*/) {
    // A third of full life at every heal level the menu sells.
    return 0.33f * vida;
}

void MoveCarro::Vida() {
    Toca(audioBonusVida);
    if (auto* r = controleCarro.get()) Particula(r->loadVida);
    auto* v = variaveis.get();
    if (!v) return;
    // Capped at full life: with `vida` 100, a car at 50 goes to 83, and one at 80 stops at 100
    // instead of 113.
    v->vidaAtual = std::min(v->vida, v->vidaAtual + CuraDoVida(v->vida, v->levelVida));
    // Called with no damage, after the new life is stored, so that it works from the healed value.
    v->Dano(0, false);
}

// Moves the plane's parts to their open or folded places. With `comTempo` they are tweened, more
// slowly when opening (0.6 and 0.5 s) than when folding (0.3 and 0.2 s); without it both durations
// are 0 and `poe` sets the positions directly. The left side mirrors the right by negating x.
void MoveCarro::MontaAviao(bool aberto, bool comTempo) {
    auto* r = controleCarro.get();
    if (!r) return;
    const float t1 = comTempo ? (aberto ? 0.6f : 0.3f) : 0.0f;
    const float t2 = comTempo ? (aberto ? 0.5f : 0.2f) : 0.0f;
    const float asa = aberto ? 1.0f : 0.15f;
    const Vector3 leme = aberto ? Vector3(0.66f, 0.971f, -1.37f) : Vector3(0.185f, 0.53f, -1.37f);
    auto poe = [](engine::Transform* t, float duracao, auto&& tween, auto&& direto) {
        if (!t) return;
        if (duracao > 0.0f)
            tween(*t, duracao);
        else
            direto(*t);
    };
    // Only x changes for this part and its mirror: the direct path reads y and z back from the
    // transform, so the scene decides them.
    poe(
        r->asaDir.get(), t1, [asa](engine::Transform& t, float d) { engine::Tweens::MoveLocalX(t, asa, d); },
        [asa](engine::Transform& t) {
            t.setLocalPosition({asa, t.localPosition().y, t.localPosition().z});
        });
    poe(
        r->asaEsq.get(), t1, [asa](engine::Transform& t, float d) { engine::Tweens::MoveLocalX(t, -asa, d); },
        [asa](engine::Transform& t) {
            t.setLocalPosition({-asa, t.localPosition().y, t.localPosition().z});
        });
    poe(
        r->lemeDir.get(), t2,
        [leme](engine::Transform& t, float d) { engine::Tweens::MoveLocal(t, leme, d); },
        [leme](engine::Transform& t) { t.setLocalPosition(leme); });
    const Vector3 lemeEsq(-leme.x, leme.y, leme.z);
    poe(
        r->lemeEsq.get(), t2,
        [lemeEsq](engine::Transform& t, float d) { engine::Tweens::MoveLocal(t, lemeEsq, d); },
        [lemeEsq](engine::Transform& t) { t.setLocalPosition(lemeEsq); });
}

// Takes over from the other modes: they are stopped first, then the plane's own state is set. That
// order matters, because leaving the hovercraft turns the collector off and the gun and hazards
// back on, the opposite of what flight needs.
void MoveCarro::Aviao() {
    auto* g = gameplay.get();
    if (g && g->paraEventos) return;
    Toca(audioAviao);
    // Both are noted before the calls below can change the flags; the choice of the speed to keep
    // depends on them.
    bool eraUltra = ultra;
    bool jaVoando = aviao;
    if (bullet) ParaBulletNaHora();
    if (ultra) ParaUltraNaHora();
    if (hovercraft) ParaHovercraftNaHora();
    ParaDronesNaHora();
    Coleta(true);
    aviao = escudoAviao = true;
    atira = false;
    if (g) {
        // The stored speed is left alone if Ultra or an earlier plane already saved it. For
        // example, at speed 9 Ultra stores 9 and heads for 18; taking the plane then keeps 9 for
        // the landing while flight runs at 12.
        if (!eraUltra && !jaVoando) velocidadeAtual = g->velocidade;
        g->velocidade = 12.0f;
    }
    auto* r = controleCarro.get();
    if (r)
        if (auto* modelo = r->carroTrans.get())
            engine::Tweens::MoveLocalY(*modelo, 1.4f, 1.0f).SetEase(engine::Ease::OutBack);
    visao3D(View3DType::Aviao);
    int32_t u, b, m, t, d, ve, h;
    Niveis(u, b, m, t, d, ve, h);
    Para(rotinaAviao);
    rotinaAviao = StartCoroutine(FimAviao(Duracao(ve, 2, 5)));
    Toca(audioTransformacao);
    // A landing just before may still have its delayed hiding of the parts pending.
    CancelInvoke("TiraAviao");
    if (r) Mostra(r->asas, true);
    MontaAviao(true, true);
    if (r) r->AddColliderHeight(4.0f);
    PerigosLiberados(false);
}

// Common part of both landings: speed, gun, collector, model and hazards. The shield is left to
// the callers, since FimAviao keeps it up longer and ParaAviaoNaHora drops it first.
void MoveCarro::PousaAviao(bool comTempo) {
    if (auto* g = gameplay.get()) g->velocidade = velocidadeAtual;
    if (auto* i = inimigos.get()) i->Destroi();
    Coleta(false);
    // Must be cleared before TiraAviao runs, which returns without hiding anything while the flag
    // is up.
    aviao = false;
    atira = true;
    auto* r = controleCarro.get();
    if (r) {
        if (auto* modelo = r->carroTrans.get()) {
            if (comTempo) {
                engine::Tweens::MoveLocalY(*modelo, 0.0f, 0.8f).SetEase(engine::Ease::OutBounce);
            } else {
                // The climb may still be running, and would lift the model again after it is put
                // on the ground.
                engine::Tweens::Kill(modelo);
                auto p = modelo->localPosition();
                modelo->setLocalPosition({p.x, 0.0f, p.z});
            }
            modelo->setLocalRotation(engine::Quaternion::identity);
        }
        r->ResetColliderHeight();
    }
    MontaAviao(false, comTempo);
    // The short delay lets the folding be seen before the parts disappear.
    if (comTempo)
        Invoke("TiraAviao", 0.2f);
    else
        TiraAviao();
    PerigosLiberados(true);
    if (auto* s = audioAviao.get()) s->Stop();
}

void MoveCarro::TiraAviao() {
    if (aviao) return;
    if (auto* r = controleCarro.get()) Mostra(r->asas, false);
}

// The shield outlasts the landing by 0.4 + 0.3 + 1.0 = 1.7 s. At level 4 the flight lasts 4 / 2 +
// 5 = 7 s and the shield falls at 8.7 s.
engine::Coroutine MoveCarro::FimAviao(float duracao) {
    co_await engine::WaitForSeconds{duracao};
    PousaAviao(true);
    co_await engine::WaitForSeconds{0.4f};
    Toca(audioPouso);
    PoeMarcas(false);
    co_await engine::WaitForSeconds{0.3f};
    visao2D();
    co_await engine::WaitForSeconds{1.0f};
    escudoAviao = false;
}

void MoveCarro::ParaAviaoNaHora() {
    if (!aviao && !escudoAviao && !rotinaAviao.IsRunning()) return;
    bool voando = aviao;
    Para(rotinaAviao);
    escudoAviao = false;
    // After touchdown the flag is already down, so PousaAviao must not run twice: it would clear
    // the enemies and set the speed again.
    if (!voando) return;
    PousaAviao(false);
    Toca(audioPouso);
    PoeMarcas(false);
    visao2D();
}

void MoveCarro::Hovercraft() {
    auto* g = gameplay.get();
    if (g && g->paraEventos) return;
    bool jaNaAgua = hovercraft;
    hovercraft = true;
    // TiraHovercraft is a toggle, so a pick-up taken while already on the water must not schedule
    // it: that would hide the hovercraft in the middle of its run. Such a pick-up just renews the
    // duration.
    if (!jaNaAgua) {
        if (auto* a = alphaHovercraft.get()) {
            a->ResetToBeginning();
            a->PlayForward();
        }
        Invoke("TiraHovercraft", 0.15f);
    }
    Toca(audioHovercraft);
    if (bullet) ParaBulletNaHora();
    if (ultra) ParaUltraNaHora();
    // This landing and the stops around it come before the settings below, because PousaAviao
    // turns the collector off and frees the gun and the hazards.
    if (aviao) ParaAviaoNaHora();
    ParaDronesNaHora();
    Coleta(true);
    atira = false;
    escudoHovercraft = true;
    visao3D(View3DType::Hovercraft);
    int32_t u, b, m, t, d, ve, h;
    Niveis(u, b, m, t, d, ve, h);
    Para(rotinaHovercraft);
    rotinaHovercraft = StartCoroutine(FimHovercraft(Duracao(h, 2, 6)));
    Toca(audioTransformacao);
    PerigosLiberados(false);
}

// Shared exit of both endings. It replays the same screen fade as the entry and lets the delayed
// toggle swap the scenery back; the shield is left to the caller.
void MoveCarro::SaiDaAgua() {
    hovercraft = false;
    if (auto* a = alphaHovercraft.get()) {
        a->ResetToBeginning();
        a->PlayForward();
    }
    Invoke("TiraHovercraft", 0.15f);
    if (auto* i = inimigos.get()) i->Destroi();
    Coleta(false);
    atira = true;
    PerigosLiberados(true);
    if (auto* s = audioHovercraft.get()) s->Stop();
}

// At level 3 the ride lasts 3 / 2 + 6 = 7 s, and the shield holds one second more while the view
// changes.
engine::Coroutine MoveCarro::FimHovercraft(float duracao) {
    co_await engine::WaitForSeconds{duracao};
    SaiDaAgua();
    // The car model and the plane parts go back as after a landing.
    if (auto* r = controleCarro.get()) {
        if (auto* modelo = r->carroTrans.get()) {
            auto p = modelo->localPosition();
            modelo->setLocalPosition({p.x, 0.0f, p.z});
            modelo->setLocalRotation(engine::Quaternion::identity);
        }
        r->ResetColliderHeight();
        Mostra(r->asas, false);
    }
    MontaAviao(false, false);
    visao2D();
    co_await engine::WaitForSeconds{1.0f};
    escudoHovercraft = false;
}

void MoveCarro::ParaHovercraftNaHora() {
    if (!hovercraft && !escudoHovercraft && !rotinaHovercraft.IsRunning()) return;
    bool naAgua = hovercraft;
    Para(rotinaHovercraft);
    escudoHovercraft = false;
    // During the last second of shield the exit has already run; calling SaiDaAgua again would
    // schedule the toggle a second time and bring the water back.
    if (!naAgua) return;
    SaiDaAgua();
    if (auto* r = controleCarro.get())
        if (auto* modelo = r->carroTrans.get()) modelo->setLocalRotation(engine::Quaternion::identity);
    visao2D();
}

// Works in both directions despite its name: the active state of `agua` decides whether the water,
// the hovercraft model and the jet skis are removed or put in. Each call must therefore match one
// real entry or exit.
void MoveCarro::TiraHovercraft() {
    auto* r = controleCarro.get();
    auto* i = inimigos.get();
    auto* a = agua.get();
    if (a && a->activeSelf()) {
        if (i) i->TiraJetski();
        a->SetActive(false);
        if (r) Mostra(r->hovercraft, false);
    } else {
        if (i) i->PoeJetski();
        if (a) a->SetActive(true);
        if (r) Mostra(r->hovercraft, true);
    }
}

void MoveCarro::Drone() {
    if (aviao) return;
    Toca(audioBonusDrone);
    if (auto* o = objetos.get()) o->CriaDrone();
}

void MoveCarro::ParaDronesNaHora() {
    auto* o = objetos.get();
    if (!o) return;
    if (o->droneDir) {
        Mostra(o->droneDirObj, false);
        qualDroneDir = 0;
    }
    if (o->droneEsq) {
        Mostra(o->droneEsqObj, false);
        qualDroneEsq = 0;
    }
}

// Counts one shield drone as spent; the stock stops at 0, while the spent count grows at each
// call. A drone object is hidden only if its side holds kind 7, so a drone of another kind stays
// visible.
void MoveCarro::ParaDroneEscudo() {
    ++qtdDroneEscudoGasto;
    if (qtdDroneEscudo > 0) --qtdDroneEscudo;
    if (auto* v = VariaveisUsuario::Instance.get()) v->droneEscudo = false;
    if (auto* o = objetos.get()) {
        if (o->droneDir) {
            if (qualDroneDir == 7) Mostra(o->droneDirObj, false);
            qualDroneDir = 0;
        }
        if (o->droneEsq) {
            if (qualDroneEsq == 7) Mostra(o->droneEsqObj, false);
            qualDroneEsq = 0;
        }
    }
}

// Marks the special as on screen until VoltaEspecial clears the flag. The firing point falls back
// from the gun mount to the rigid body and then to this object, depending on which references are
// set.
void MoveCarro::Especial() {
    auto* o = objetos.get();
    if (o) o->especialNaTela = true;
    Toca(audioBonusEspecial);
    if (!o) return;
    // The special weapon fires from the special gun mount; one already out is left alone.
    Vector3 mira = transRigid ? transRigid->position() : transform().position();
    if (auto* r = controleCarro.get())
        if (auto* t = r->armaEspecialTiro.get()) mira = t->position();
    o->CriaEspecial(mira);
}

void MoveCarro::VoltaEspecial() {
    if (auto* o = objetos.get()) o->especialNaTela = false;
}

void MoveCarro::XP() {
    if (auto* r = controleCarro.get()) Particula(r->loadXP);
    Toca(audioBonusXP);
    if (auto* g = gameplay.get()) g->XPPego();
}

void MoveCarro::Ouro(int32_t qtdOuro) {
    Toca(qtdOuro == 1 ? audioBonusMoeda : audioBonusMoedaExtra);
    int32_t faseAtual = fase ? fase->faseAtual : 0;
    // Adds half the amount for each phase. Multiplying before the division keeps more of the
    // bonus: 5 coins in phase 3 give 5 + 15 / 2 = 12, and a single coin in phase 1 stays 1. The
    // sound depends on the amount before the bonus.
    if (auto* g = gameplay.get()) g->ContaMoedas(qtdOuro + (qtdOuro * faseAtual) / 2);
}

void MoveCarro::Gema() {
    Toca(audioBonusGema);
    // Two separate counters are raised: the gameplay total here and, if ControlaGemas exists, the
    // one its text shows.
    if (auto* g = gameplay.get()) g->totalGemas += 1;
    if (auto* gemas = ControlaGemas::Instance.get()) {
        gemas->gemaAtual += 1;
        if (auto* texto = gemas->texto.get()) texto->setText(std::to_string(gemas->gemaAtual));
    }
}

void MoveCarro::Rival() {
    if (auto* r = controleCarro.get()) Particula(r->loadRival);
    Toca(audioBonusRival);
}

void MoveCarro::Missao() {
    if (auto* r = controleCarro.get()) Particula(r->loadMissao);
}

void MoveCarro::InvencivelContinue() {
    escudoContinue = true;
    if (auto* r = controleCarro.get()) MostraAura(r->auraDrone7, true);
    // Without this, an earlier call's timer would end the new protection early: a second call 2 s
    // after the first would get 1 s instead of 3.
    CancelInvoke("TiraInvencivelContinue");
    Invoke("TiraInvencivelContinue", 3.0f);
}

void MoveCarro::TiraInvencivelContinue() {
    // The shield drone shares the aura: it stays while that drone is in service.
    if (auto* r = controleCarro.get(); r && !auraEscudo) MostraAura(r->auraDrone7, false);
    escudoContinue = false;
}

// Clears the visible effects and the collector only. The mode flags, the shields and the end
// routines are not touched, so pending ends still run.
void MoveCarro::ParaBonus() {
    Mostra(ultraTela, false);
    Mostra(bulletTela, false);
    if (auto* r = controleCarro.get()) {
        MostraAura(r->auraUltra, false);
        MostraAura(r->auraBullet, false);
        MostraAura(r->auraMagneto, false);
        MostraAura(r->auraTiro, false);
        MostraAura(r->auraPontos, false);
    }
    Coleta(false);
}

// Each source has its own flag, so one shield ending does not strip another that overlaps it. A
// new shield flag has to be added here and, unless some shots should pass it, in the variant
// below.
bool MoveCarro::Escudado() const {
    return escudoUltra || escudoAviao || escudoBullet || escudoContinue || escudoHovercraft;
}

bool MoveCarro::EscudadoSemHovercraft() const {
    return escudoUltra || escudoAviao || escudoBullet || escudoContinue;
}

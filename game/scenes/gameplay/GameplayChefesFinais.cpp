#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TweenScale.h"
#include "game/enemy/CarroInimigo.h"
#include "game/finalbosses/Chefe10.h"
#include "game/finalbosses/Chefe10Par.h"
#include "game/finalbosses/Chefe6.h"
#include "game/finalbosses/Chefe6Tiro.h"
#include "game/finalbosses/Chefe7.h"
#include "game/finalbosses/Chefe8.h"
#include "game/finalbosses/Chefe8Tiro.h"
#include "game/finalbosses/Chefe9.h"
#include "game/finalbosses/Chefe9Bomba.h"
#include "game/finalbosses/Chefe9MoveBomba.h"
#include "game/finalbosses/Chefe9Tiro.h"
#include "game/finalbosses/MoveTiroChefe.h"
#include "game/ladder/TiroPreChefe2.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "game/scenes/gameplay/GameplayPecas.h"

// Bosses 6 to 10, met at the end of stages 18, 21, 24, 27 and 30 (and at random in the post-game).
//
// Lives. The body's life grows by the stage's enemy factor (160-420 %) in a stage run, as the player's shots
// grow by the car's power factor (140-400 %) and the gun levels of a player who got this far. Measured in a
// run with the group's car, the main gun at level 6 to 9 and the side guns one below, the car kept on the
// boss's x: bosses 6 to 10 fall in about 43, 48, 47, 56 and 64 s, after 31-54 s for bosses 1 to 5 in the same
// run, so each end of a group is a little longer than the last. Bodies are as wide as the first five bosses'
// (3.2-3.6), so that a boss between lanes is still hit. The eighth boss rams into the player's fire half of
// the time, hence its larger life; the ninth is away for about 3 s of every 13 on its flight; the tenth
// splits its life over two ships, only the low one can be hit, and both lose to the relay.
//
// Damages are template values before the stage scaling (a 15 becomes 39 at stage 18 and 78 at stage 30),
// against car lives of 530-800: a shot or a brush with a beam costs a tenth of the bar or less; the ram of
// the eighth boss and the ninth boss's bomb a fifth. The ninth boss's shots kill outright.
//
// Rewards: the body pays varsk x the car's score factor (115-5000); 100 gives 3-4 % of these stages' goals.
namespace game::gameplay {

namespace {

using engine::GameObject;
using engine::Vector3;

struct Corpo {
    int32_t vida;
    int32_t dano;   // contact damage
    int32_t varsk;  // reward base
    Vector3 tamanho;
};

// See the reasoning above.
constexpr Corpo kChefe6{5500, 40, 100, {3.6f, 2.0f, 4.8f}};
constexpr Corpo kChefe7{5000, 40, 100, {3.6f, 2.2f, 5.0f}};
constexpr Corpo kChefe8{12000, 50, 100, {3.2f, 2.0f, 4.8f}};
// The bosses with a damage relay (9, and each ship of 10) lose a tenth of what is left at every relay.
constexpr Corpo kChefe9{9000, 40, 100, {3.6f, 2.0f, 5.0f}};
// Each ship of the pair. Its box is 2 high: centred at y 1 (low) it stands on the road and meets the player's
// shots and car; centred at 3.5 (high) it is above both.
constexpr Corpo kNave10{2300, 40, 50, {3.0f, 2.0f, 3.6f}};

constexpr int32_t kDanoTiro6 = 15;
constexpr int32_t kDanoLaser7 = 5;  // every 10 physics steps while inside: 25 a second before scaling
constexpr int32_t kDanoTiro8 = 15;
constexpr int32_t kDanoBomba9 = 40;
constexpr int32_t kDanoTiro10 = 15;
constexpr int32_t kDanoLaser10 = 5;
constexpr float kVelocidadeTiro9 = 14.0f;  // as the enemies' bullets
constexpr float kVelocidadeTiro10 = 14.0f;

void Caixa(GameObject& go, const Vector3& tamanho, bool gatilho = true) {
    auto& col = go.AddComponent<engine::BoxCollider>();
    col.setSize(tamanho);
    col.setIsTrigger(gatilho);
}

void Modelo(GameObject& go, const Vector3& tamanho, const char* malha, Cor cor) {
    gameplay::Caixa(go, malha, tamanho, cor);
}

// A muzzle flash: an idle scale tween that the boss restarts (a larger pop than the other bosses').
engine::ui::TweenScale& Flash(GameObject& pai, const std::string& nome, const Vector3& posicao) {
    auto& go = Filho(pai, nome);
    gameplay::Caixa(go, "Disparo", {0.5f, 0.5f, 0.5f}, Cor::TiroInimigo);
    go.transform().setLocalPosition(posicao);
    go.transform().setLocalScale(Vector3::zero);
    auto& tw = go.AddComponent<engine::ui::TweenScale>();
    tw.from = Vector3::one * 1.5f;
    tw.to = Vector3::zero;
    tw.duration = 0.12f;
    tw.setEnabled(false);
    return tw;
}

// The body every boss stands on: enemy-car component, trigger, kinematic body, model, life bar, jet-ski
// model (so that a hovercraft run keeps its boss), running sound.
CarroInimigo& MontaCorpo(GameObject& raiz, const Corpo& c, const char* malha) {
    raiz.setTag("Inimigo");
    Caixa(raiz, c.tamanho);
    auto& rb = Cinematico(raiz);
    Modelo(raiz, c.tamanho, malha, Cor::Chefe);
    auto& corpo = CorpoInimigo(raiz, c.vida, c.dano, c.varsk, rb);
    corpo.chefe = true;
    corpo.chefao = true;
    corpo.grande = true;
    auto& barra = Filho(raiz, "Barra", false);
    barra.transform().setLocalPosition({0.0f, c.tamanho.y + 0.6f, 0.0f});
    corpo.barra = &barra.transform();
    auto& vida = Filho(barra, "Vida");
    corpo.barraVida = &vida.AddComponent<engine::SpriteRenderer>();
    corpo.barraVida->setSprite("barra-vida");
    vida.transform().setLocalScale({CarroInimigo::kLarguraBarra, CarroInimigo::kAlturaBarra, 1.0f});
    auto& jet = Filho(raiz, "Jetski", false);
    Modelo(jet, c.tamanho, "jetski", Cor::ChefeDetalhe);
    corpo.jetski = &jet;
    return corpo;
}

GameObject& Carroceria(GameObject& raiz, const Corpo& c, const char* malha, CarroInimigo& corpo) {
    auto& go = Filho(raiz, "Carroceria");
    Modelo(go, c.tamanho, malha, Cor::Chefe);
    corpo.carroNormal = &go;
    return go;
}

// A shot that flies alone: a small trigger along the road. Guns sit at y 0.4 so that their shots meet the
// player's car, whose box reaches y 0.5.
void CorpoDeTiro(GameObject& go) {
    Caixa(go, {0.5f, 0.5f, 1.0f});
    Modelo(go, {0.5f, 0.5f, 1.0f}, "tiro-chefe", Cor::TiroInimigo);
}

// A beam from the gun down the lane to behind the player's car (the post is near z 4, the car near -6).
GameObject& Laser(GameObject& pai, const std::string& nome, const Vector3& posicao, int32_t dano) {
    auto& go = Filho(pai, nome, false);
    go.transform().setLocalPosition(posicao);
    auto& feixe = Filho(go, "Feixe");
    feixe.transform().setLocalPosition({0.0f, 0.0f, -7.0f});
    Caixa(feixe, {1.2f, 1.0f, 14.0f});
    Modelo(feixe, {1.2f, 1.0f, 14.0f}, "laser", Cor::TiroInimigo);
    auto& tiro = feixe.AddComponent<TiroPreChefe2>();
    tiro.dano = dano;
    auto& cresce = feixe.AddComponent<engine::ui::TweenScale>();
    cresce.from = {0.2f, 1.0f, 1.0f};
    cresce.to = Vector3::one;
    cresce.duration = 0.2f;
    cresce.setEnabled(false);
    tiro.tween = &cresce;
    return go;
}

GameObject& Brilho(GameObject& pai, const std::string& nome, const Vector3& posicao) {
    auto& go = Filho(pai, nome, false);
    go.transform().setLocalPosition(posicao);
    Modelo(go, {0.8f, 0.8f, 0.8f}, "carregando", Cor::Explosao);
    return go;
}

void MontaChefe6(GameObject& raiz) {
    auto& corpo = MontaCorpo(raiz, kChefe6, "chefe-6");
    auto& chefe = raiz.AddComponent<Chefe6>();
    corpo.controlaChefe6 = &chefe;
    chefe.carroInimigo = &corpo;
    chefe.transCarroceria = &Carroceria(raiz, kChefe6, "chefe-6-carroceria", corpo).transform();
    SomDeChefe(raiz, "chefe-motor", true);
    // Five guns across the front; each holder faces the player, so its shot flies down the road.
    std::array<engine::Ref<GameObject>*, 5> holders{&chefe.tiro1, &chefe.tiro2, &chefe.tiro3, &chefe.tiro4,
                                                    &chefe.tiro5};
    std::array<engine::Ref<engine::ui::TweenScale>*, 5> flashes{
        &chefe.disparo1, &chefe.disparo2, &chefe.disparo3, &chefe.disparo4, &chefe.disparo5};
    for (int i = 0; i < 5; ++i) {
        const float x = -1.0f + 0.5f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        auto& holder = Filho(raiz, "Tiro" + n, false);
        holder.transform().setLocalPosition({x, 0.4f, -1.9f});
        holder.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& shot = Filho(holder, "Bala");
        CorpoDeTiro(shot);
        auto& tiro = shot.AddComponent<Chefe6Tiro>();
        tiro.dano = kDanoTiro6;
        auto& trail = shot.AddComponent<engine::TrailRenderer>();
        trail.setTime(0.3f);
        trail.setEnabled(false);
        tiro.trail = &trail;
        tiro.pai = &holder.transform();
        SomDeChefe(shot, "chefe-tiro", false).setPlayOnAwake(true);
        *holders[static_cast<size_t>(i)] = &holder;
        *flashes[static_cast<size_t>(i)] = &Flash(raiz, "Disparo" + n, {x, 0.4f, -1.9f});
    }
}

void MontaChefe7(GameObject& raiz) {
    auto& corpo = MontaCorpo(raiz, kChefe7, "chefe-7");
    auto& chefe = raiz.AddComponent<Chefe7>();
    corpo.controlaChefe7 = &chefe;
    chefe.carroInimigo = &corpo;
    chefe.transCarroceria = &Carroceria(raiz, kChefe7, "chefe-7-carroceria", corpo).transform();
    SomDeChefe(raiz, "chefe-motor", true);
    // Two guns at the sides of the body, facing the player: the bullets take their yaw.
    for (float lado : {-1.0f, 1.0f}) {
        auto& arma = Filho(raiz, lado < 0 ? "ArmaEsq" : "ArmaDir");
        arma.transform().setLocalPosition({1.0f * lado, 0.4f, -1.9f});
        arma.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& flash = Flash(raiz, lado < 0 ? "DisparoEsq" : "DisparoDir", {1.0f * lado, 0.4f, -1.9f});
        if (lado < 0) {
            chefe.armaEsq = &arma.transform();
            chefe.disparoEsq = &flash;
        } else {
            chefe.armaDir = &arma.transform();
            chefe.disparoDir = &flash;
        }
    }
    chefe.laser = &Laser(raiz, "Laser", {0.0f, 0.5f, -1.8f}, kDanoLaser7);
    chefe.carregando = &Brilho(raiz, "Carregando", {0.0f, 0.6f, -1.9f});
}

void MontaChefe8(GameObject& raiz) {
    auto& corpo = MontaCorpo(raiz, kChefe8, "chefe-8");
    auto& chefe = raiz.AddComponent<Chefe8>();
    corpo.controlaChefe8 = &chefe;
    chefe.carroInimigo = &corpo;
    Carroceria(raiz, kChefe8, "chefe-8-carroceria", corpo);
    SomDeChefe(raiz, "chefe-motor", true);
    std::array<engine::Ref<GameObject>*, 2> tiros{&chefe.tiro1, &chefe.tiro2};
    for (int i = 0; i < 2; ++i) {
        const float lado = i == 0 ? -1.0f : 1.0f;
        auto& arma = Filho(raiz, i == 0 ? "Arma1" : "Arma2");
        arma.transform().setLocalPosition({0.9f * lado, 0.4f, -1.9f});
        arma.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& shot = Filho(arma, "Bala", false);
        CorpoDeTiro(shot);
        auto& tiro = shot.AddComponent<Chefe8Tiro>();
        tiro.dano = kDanoTiro8;
        tiro.pai = &arma.transform();
        tiro.posInicial = Vector3::zero;
        auto& cresce = shot.AddComponent<engine::ui::TweenScale>();
        cresce.from = Vector3::one * 0.2f;
        cresce.to = Vector3::one;
        cresce.duration = 0.25f;
        cresce.setEnabled(false);
        tiro.tween = &cresce;
        SomDeChefe(shot, "chefe-tiro", false).setPlayOnAwake(true);
        *tiros[static_cast<size_t>(i)] = &shot;
    }
}

void MontaChefe9(GameObject& raiz) {
    auto& corpo = MontaCorpo(raiz, kChefe9, "chefe-9");
    auto& chefe = raiz.AddComponent<Chefe9>();
    corpo.controlaChefe9 = &chefe;
    chefe.carroInimigo = &corpo;
    chefe.col = raiz.GetComponent<engine::BoxCollider>();
    chefe.transCarroceria = &Carroceria(raiz, kChefe9, "chefe-9-carroceria", corpo).transform();
    SomDeChefe(raiz, "chefe-motor", true);
    Rele(raiz);
    std::array<engine::Ref<GameObject>*, 3> tiros{&chefe.tiro1, &chefe.tiro2, &chefe.tiro3};
    for (int i = 0; i < 3; ++i) {
        auto& shot = Filho(raiz, "Tiro" + std::to_string(i + 1), false);
        shot.transform().setLocalPosition({-0.8f + 0.8f * static_cast<float>(i), 0.4f, -2.1f});
        shot.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        CorpoDeTiro(shot);
        shot.AddComponent<Chefe9Tiro>();
        auto& voo = shot.AddComponent<MoveTiroChefe>();
        voo.velocidade = kVelocidadeTiro9;
        voo.dano = 0;  // the touch is Chefe9Tiro's
        *tiros[static_cast<size_t>(i)] = &shot;
    }
    auto& bomba = Filho(raiz, "Bomba", false);
    Caixa(bomba, {1.2f, 1.2f, 1.2f});
    Modelo(bomba, {1.2f, 1.2f, 1.2f}, "bomba-chefe-9", Cor::TiroInimigo);
    bomba.AddComponent<Chefe9MoveBomba>();
    bomba.AddComponent<Chefe9Bomba>().dano = kDanoBomba9;
    chefe.bomba = &bomba;
}

void MontaNave10(GameObject& nave, bool esquerda) {
    nave.transform().setLocalPosition({esquerda ? Chefe10::kXBaixo : Chefe10::kXAlto, 0.0f, 0.0f});
    auto& corpo = MontaCorpo(nave, kNave10, "chefe-10");
    auto& chefe = nave.AddComponent<Chefe10>();
    corpo.controlaChefe10 = &chefe;
    chefe.carroInimigo = &corpo;
    chefe.naveEsq = esquerda;
    // The left ship comes in low, the right one high; neither fires before its first move brings it low.
    const float altura = esquerda ? Chefe10::kYBaixo : Chefe10::kYAlto;
    auto* col = nave.GetComponent<engine::BoxCollider>();
    col->setCenter({0.0f, esquerda ? Chefe10::kColBaixo : Chefe10::kColAlto, Chefe10::kColZ});
    chefe.col = col;
    auto& carroceria = Carroceria(nave, kNave10, "chefe-10-carroceria", corpo);
    carroceria.transform().setLocalPosition({0.0f, altura, 0.0f});
    chefe.transCarroceria = &carroceria.transform();
    chefe.som = &SomDeChefe(nave, "chefe-10-motor", true);
    Rele(nave);
    // Guns and beam ride on the body model, so they rise and fall with it.
    std::array<engine::Ref<GameObject>*, 2> tiros{&chefe.tiro1, &chefe.tiro2};
    for (int i = 0; i < 2; ++i) {
        auto& shot = Filho(carroceria, "Tiro" + std::to_string(i + 1), false);
        shot.transform().setLocalPosition({i == 0 ? -0.8f : 0.8f, -0.7f, -1.6f});
        shot.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        CorpoDeTiro(shot);
        auto& voo = shot.AddComponent<MoveTiroChefe>();
        voo.velocidade = kVelocidadeTiro10;
        voo.dano = kDanoTiro10;
        *tiros[static_cast<size_t>(i)] = &shot;
    }
    chefe.laser = &Laser(carroceria, "Laser", {0.0f, -0.5f, -1.5f}, kDanoLaser10);
    chefe.carregando = &Brilho(carroceria, "Carregando", {0.0f, -0.4f, -1.6f});
}

void MontaChefe10(GameObject& raiz) {
    auto& par = raiz.AddComponent<Chefe10Par>();
    auto& esq = Filho(raiz, "NaveEsq");
    MontaNave10(esq, true);
    auto& dir = Filho(raiz, "NaveDir");
    MontaNave10(dir, false);
    par.naves = {&esq, &dir};
}

}  // namespace

void RegistraChefesFinais() {
    RegistraRele();
    engine::Resources::Register("Chefes/Chefe-6", MontaChefe6);
    engine::Resources::Register("Chefes/Chefe-7", MontaChefe7);
    engine::Resources::Register("Chefes/Chefe-8", MontaChefe8);
    engine::Resources::Register("Chefes/Chefe-9", MontaChefe9);
    engine::Resources::Register("Chefes/Chefe-10", MontaChefe10);
}

// The bosses are made by the run's spawner from the templates above (stage or post-game); nothing else of
// theirs lives in the scene.
void MontaChefesFinais(Cena& /*cena*/) {}

}  // namespace game::gameplay

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenScale.h"
#include "game/bosses/Chefe1.h"
#include "game/bosses/Chefe1Tutorial.h"
#include "game/bosses/Chefe2.h"
#include "game/bosses/Chefe3.h"
#include "game/bosses/Chefe3SubTiro.h"
#include "game/bosses/Chefe3Tiro.h"
#include "game/bosses/Chefe4.h"
#include "game/bosses/Chefe5.h"
#include "game/bosses/Chefe9Tutorial.h"
#include "game/bosses/TiroChefe1Tutorial.h"
#include "game/bosses/TiroChefe2.h"
#include "game/enemy/CarroInimigo.h"
#include "game/enemy/TiroInimigo.h"
#include "game/ladder/BombaPreChefe2.h"
#include "game/run/ControlaObjetos.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayCores.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "game/scenes/gameplay/GameplayPecas.h"

namespace game::gameplay {

namespace {

// Lives and damages. A boss stage is the last of its group and is fought with the group's car at about 60 %
// of its shots landing (the boss keeps changing lanes): main gun 12-24 a shot at the group's levels, times
// (1 + the car's damage %), a volley every 0.12 s. The stage's enemy factor (25 % on stage 3 up to 120 % on
// stage 15) then raises life and contact damage once. The template lives below give fights of 30 to 45 s on
// stages 3, 6, 9, 12 and 15; the bosses with a damage relay (2 and 5) lose a tenth of their life at every
// relay, so they start with about 40 % more. Contact damage is a hard hit but never a kill of a car of its
// group (life 300 to 480 before armour).
struct Valores {
    int32_t vida, dano, varsk;
};
constexpr Valores kChefe1{1600, 40, 300};
constexpr Valores kChefe2{3400, 45, 300};
constexpr Valores kChefe3{3000, 50, 300};
constexpr Valores kChefe4{3600, 60, 300};  // it rams: contact is its main attack
constexpr Valores kChefe5{5800, 55, 300};

void Visual(engine::GameObject& go, const std::string& malha, const engine::Vector3& tamanho, Cor cor,
            const engine::Vector3& centro = engine::Vector3::zero) {
    Caixa(go, malha, tamanho, cor, centro);
}

constexpr engine::Vector3 kFlash{0.5f, 0.5f, 0.5f};

// The body of a boss: an enemy body at its post, moved by its controller (kinematic), seen by the camera so
// that it can be hit, with its life bar above it.
CarroInimigo& Corpo(engine::GameObject& raiz, const std::string& nome, const engine::Vector3& tamanho,
                    const Valores& v) {
    raiz.setTag("Inimigo");
    auto& col = raiz.AddComponent<engine::BoxCollider>();
    col.setSize(tamanho);
    col.setIsTrigger(true);
    auto& rb = Cinematico(raiz);
    // Just inside and below the body shell, so that the window paints it first and the shell covers it.
    Visual(raiz, nome, tamanho * 0.96f, Cor::Chefe, {0.0f, -0.05f, 0.0f});
    auto& barra = Filho(raiz, "Barra", false);
    barra.transform().setLocalPosition({0.0f, tamanho.y + 0.8f, 0.0f});
    auto& barraVida = Filho(barra, "BarraVida").AddComponent<engine::SpriteRenderer>();
    barraVida.setSprite("barraVida");
    barraVida.setLocalBounds(engine::Bounds(engine::Vector3::zero, {1.0f, 1.0f, 0.05f}));
    Pinta(barraVida, Cor::Vida);
    auto& corpo = CorpoInimigo(raiz, v.vida, v.dano, v.varsk, rb);
    corpo.chefe = true;
    corpo.chefao = true;
    corpo.barra = &barra.transform();
    corpo.barraVida = &barraVida;
    return corpo;
}

engine::Transform& Carroceria(engine::GameObject& raiz, const engine::Vector3& tamanho) {
    auto& go = Filho(raiz, "Carroceria");
    Visual(go, "Carroceria", tamanho, Cor::Chefe);
    return go.transform();
}

// A pooled bullet of a boss: it flies along its forward and hurts the player once.
TiroInimigo& Bala(engine::GameObject& raiz, int32_t dano, float velocidade) {
    raiz.setTag("Untagged");
    Gatilho(raiz, {0.3f, 0.3f, 0.6f});
    Visual(raiz, "TiroChefe", {0.3f, 0.3f, 0.6f}, Cor::TiroInimigo);
    auto& t = raiz.AddComponent<TiroInimigo>();
    t.dano = dano;
    t.velocidade = t.velocidade2 = t.velocidade3 = velocidade;
    return t;
}

// Boss 1: a turret with two muzzles, a volley a second.
void Chefe1Modelo(engine::GameObject& raiz) {
    auto& corpo = Corpo(raiz, "Chefe-1", {3.2f, 2.0f, 4.5f}, kChefe1);
    Carroceria(raiz, {3.2f, 2.0f, 4.5f});
    auto& arma = Filho(raiz, "Arma");
    // Bullets fly level at the muzzles' height: low enough to meet the player's car (y -0.5 to 0.5).
    arma.transform().setLocalPosition({0.0f, 0.3f, 0.0f});
    Visual(arma, "Torre", {1.4f, 0.6f, 2.4f}, Cor::ChefeDetalhe, {0.0f, 1.2f, 0.4f});
    auto& boca1 = Filho(arma, "Tiro1");
    boca1.transform().setLocalPosition({-0.45f, 0.0f, 1.4f});
    auto& boca2 = Filho(arma, "Tiro2");
    boca2.transform().setLocalPosition({0.45f, 0.0f, 1.4f});
    auto& chefe = raiz.AddComponent<Chefe1>();
    chefe.arma = &arma.transform();
    chefe.tiro1 = &boca1.transform();
    chefe.tiro2 = &boca2.transform();
    chefe.tweenDisparo1 = &Flash(boca1, "Disparo", kFlash);
    chefe.tweenDisparo2 = &Flash(boca2, "Disparo", kFlash);
    chefe.somTiro = &SomDeChefe(arma, "tiroChefe1");
    chefe.carroInimigo = &corpo;
    auto& tutorial = raiz.AddComponent<Chefe1Tutorial>();
    tutorial.inimigo = &corpo;
    tutorial.chefe = &chefe;
    corpo.controlaChefe1 = &chefe;
}

// Boss 2: two guns, each holding one shot that flies down the road.
void Chefe2Modelo(engine::GameObject& raiz) {
    auto& corpo = Corpo(raiz, "Chefe-2", {3.4f, 2.0f, 4.8f}, kChefe2);
    auto& chefe = raiz.AddComponent<Chefe2>();
    chefe.transCarroceria = &Carroceria(raiz, {3.4f, 2.0f, 4.8f});
    engine::GameObject* tiros[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        auto& arma = Filho(raiz, i == 0 ? "ArmaEsquerda" : "ArmaDireita");
        arma.transform().setLocalPosition({i == 0 ? -1.2f : 1.2f, 0.2f, -2.4f});
        Visual(arma, "Arma", {0.7f, 0.6f, 1.2f}, Cor::ChefeDetalhe);
        auto& tiro = Filho(arma, "Tiro", false);
        // Turned to fly toward the player, down the road.
        tiro.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        Gatilho(tiro, {0.8f, 0.8f, 1.2f});
        Visual(tiro, "TiroChefe2", {0.8f, 0.8f, 1.2f}, Cor::TiroInimigo);
        auto& t = tiro.AddComponent<TiroChefe2>();
        t.pai = &arma.transform();
        // Two shots every 3 s that a driver can dodge; a hit costs a tenth of the group's car (stage 6:
        // 25 + 40 % = 35 of 340).
        t.dano = 25;
        t.velocidade = 12.0f;
        tiros[i] = &tiro;
    }
    chefe.tiro1 = tiros[0];
    chefe.tiro2 = tiros[1];
    chefe.somTiro = &SomDeChefe(raiz, "tiroChefe2");
    chefe.carroInimigo = &corpo;
    Rele(raiz);
    corpo.controlaChefe2 = &chefe;
}

// Boss 3: a mortar turret lobbing one shell at a time at the player's car.
void Chefe3Modelo(engine::GameObject& raiz) {
    auto& corpo = Corpo(raiz, "Chefe-3", {3.4f, 2.2f, 5.0f}, kChefe3);
    Carroceria(raiz, {3.4f, 2.2f, 5.0f});
    auto& arma = Filho(raiz, "Arma");
    // The shell flies down the turret's aim onto the car.
    arma.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    Visual(arma, "Morteiro", {1.2f, 0.8f, 1.6f}, Cor::ChefeDetalhe);
    auto& suporte = Filho(arma, "Suporte");
    auto& tiro = Filho(suporte, "Tiro", false);
    tiro.transform().setLocalPosition({0.0f, 0.2f, 2.45f});
    // The direct-hit zone is the shell itself; the blast zone reaches the next lane.
    Gatilho(tiro, {1.2f, 1.2f, 1.2f});
    Visual(tiro, "TiroChefe3", {0.8f, 0.8f, 0.8f}, Cor::TiroInimigo);
    auto& shell = tiro.AddComponent<Chefe3Tiro>();
    shell.pai = &suporte.transform();
    // Stage 9 (60 %): a direct hit 25 -> 40 plus the blast's 10, an eighth of the group's car (380).
    shell.dano = 25;
    shell.avaria = 10;
    shell.tiroSom = &SomDeChefe(tiro, "explosaoChefe3");
    auto& zona = Filho(tiro, "Zona");
    Gatilho(zona, {3.6f, 2.0f, 3.6f});
    zona.AddComponent<Chefe3SubTiro>().tiro = &shell;
    auto& chefe = raiz.AddComponent<Chefe3>();
    chefe.arma = &arma.transform();
    chefe.tiro = &tiro;
    chefe.disparo = &Flash(arma, "Disparo", kFlash);
    chefe.somTiro = &SomDeChefe(arma, "tiroChefe3");
    chefe.carroInimigo = &corpo;
    corpo.controlaChefe3 = &chefe;
}

// Boss 4: rams, and rolls a pair of bombs down the outer lanes from far up the road.
void Chefe4Modelo(engine::GameObject& raiz) {
    auto& corpo = Corpo(raiz, "Chefe-4", {3.0f, 2.0f, 4.6f}, kChefe4);
    Carroceria(raiz, {3.0f, 2.0f, 4.6f});
    auto& chefe = raiz.AddComponent<Chefe4>();
    auto& par = Filho(raiz, "Bombas", false);
    engine::Transform* bombas[2] = {nullptr, nullptr};
    engine::Rigidbody* corpos[2] = {nullptr, nullptr};
    engine::Transform* sombras[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        auto& bomba = Filho(par, i == 0 ? "Bomba1" : "Bomba2");
        bomba.transform().setLocalPosition({i == 0 ? 4.0f : -4.0f, 0.0f, 0.0f});
        Gatilho(bomba, {1.2f, 1.2f, 1.2f});
        Visual(bomba, "BombaChefe4", {1.2f, 1.2f, 1.2f}, Cor::TiroInimigo);
        auto& rb = bomba.AddComponent<engine::Rigidbody>();
        // 8000 for one step of 0.02 s gives 16 units a second at mass 10, then the road's pull along -z:
        // a pair reaches the player's car about 1.1 s after it is released.
        rb.setMass(10.0f);
        rb.setDrag(0.5f);
        rb.setIsKinematic(true);
        auto& b = bomba.AddComponent<BombaPreChefe2>();
        b.chefe = &chefe;
        b.primeira = i == 0;
        auto& sombra = Filho(par, i == 0 ? "Sombra1" : "Sombra2");
        sombra.transform().setLocalPosition({i == 0 ? 4.0f : -4.0f, -0.5f, 0.0f});
        Visual(sombra, "Sombra", {1.2f, 0.01f, 1.2f}, Cor::Marca);
        bombas[i] = &bomba.transform();
        corpos[i] = &rb;
        sombras[i] = &sombra.transform();
    }
    chefe.transBombaPai = &par.transform();
    chefe.transBomba = bombas[0];
    chefe.transBomba2 = bombas[1];
    chefe.rigidBomba = corpos[0];
    chefe.rigidBomba2 = corpos[1];
    chefe.sombra = sombras[0];
    chefe.sombra2 = sombras[1];
    // Stage 12 (90 %): 35 -> 66 a bomb, a sixth of the group's car (430).
    chefe.dano = 35;
    chefe.som = &SomDeChefe(raiz, "soltaBomba");
    chefe.carroInimigo = &corpo;
    corpo.controlaChefe4 = &chefe;
}

// Boss 5: five cannons in a fan.
void Chefe5Modelo(engine::GameObject& raiz) {
    auto& corpo = Corpo(raiz, "Chefe-5", {4.0f, 2.2f, 5.2f}, kChefe5);
    auto& chefe = raiz.AddComponent<Chefe5>();
    chefe.transCarroceria = &Carroceria(raiz, {4.0f, 2.2f, 5.2f});
    engine::Ref<engine::Transform>* bocas[5] = {&chefe.tiro1, &chefe.tiro2, &chefe.tiro3, &chefe.tiro4,
                                                &chefe.tiro5};
    engine::Ref<engine::ui::TweenScale>* flashes[5] = {&chefe.disparo1, &chefe.disparo2, &chefe.disparo3,
                                                       &chefe.disparo4, &chefe.disparo5};
    for (int i = 0; i < 5; ++i) {
        auto& boca = Filho(raiz, "Canhao" + std::to_string(i + 1));
        const float lado = static_cast<float>(i - 2);
        boca.transform().setLocalPosition({lado * 0.8f, 0.2f, -2.6f});
        // A fan down the road, 12 degrees apart.
        boca.transform().setLocalEulerAngles({0.0f, 180.0f + lado * 12.0f, 0.0f});
        Visual(boca, "Canhao", {0.4f, 0.4f, 1.0f}, Cor::ChefeDetalhe);
        *bocas[i] = &boca.transform();
        *flashes[i] = &Flash(boca, "Disparo", kFlash);
    }
    chefe.somTiro = &SomDeChefe(raiz, "tiroChefe5");
    chefe.carroInimigo = &corpo;
    Rele(raiz);
    corpo.controlaChefe5 = &chefe;
}

// The intro run's ninth boss: it only has to reach the player's car.
void Chefe9TutorialModelo(engine::GameObject& raiz) {
    Visual(raiz, "Chefe-9", {3.6f, 2.4f, 5.4f}, Cor::Chefe);
    auto& c = raiz.AddComponent<Chefe9Tutorial>();
    auto& bomba = Filho(raiz, "Bomba", false);
    bomba.transform().setLocalPosition({0.0f, 0.5f, -3.0f});
    Visual(bomba, "BombaChefe9", {1.2f, 1.2f, 1.2f}, Cor::TiroInimigo);
    c.bomba = &bomba;
    c.particula = &Filho(raiz, "Particula").AddComponent<engine::ParticleSystem>();
    c.som = &SomDeChefe(raiz, "motorChefe9", true);
}

}  // namespace

void RegistraChefes() {
    RegistraRele();
    engine::Resources::Register("Chefes/Chefe-1", Chefe1Modelo);
    engine::Resources::Register("Chefes/Chefe-2", Chefe2Modelo);
    engine::Resources::Register("Chefes/Chefe-3", Chefe3Modelo);
    engine::Resources::Register("Chefes/Chefe-4", Chefe4Modelo);
    engine::Resources::Register("Chefes/Chefe-5", Chefe5Modelo);
    engine::Resources::Register("Chefes/Chefe-9-Tutorial", Chefe9TutorialModelo);
    // The first boss's bullet: two every second, a twentieth of the group's car a hit (stage 3: 12 + 25 %
    // = 15 of 300); the intro run halves it.
    engine::Resources::Register("Chefes/TiroChefe1", [](engine::GameObject& raiz) {
        auto& t = Bala(raiz, 12, 14.0f);
        raiz.AddComponent<TiroChefe1Tutorial>().tiro = &t;
    });
    // The fifth boss's shell: five in a fan every 0.9 s, so one or two can reach a car in their path
    // (stage 15: 8 + 120 % = 17 of 480).
    engine::Resources::Register("Chefes/TiroChefe5", [](engine::GameObject& raiz) { Bala(raiz, 8, 15.0f); });
}

void MontaChefes(Cena& cena) {
    cena.objetos.tiroInimigoChefe1 = engine::Resources::Load("Chefes/TiroChefe1");
    cena.objetos.tiroInimigoChefe5 = engine::Resources::Load("Chefes/TiroChefe5");
}

}  // namespace game::gameplay

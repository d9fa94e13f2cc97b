/*
 * Checks the car's fire from the rhythm of its volleys down to the hit of a single bullet. The
 * first two tests drive the car and count the active volleys in the pools. The later ones build a
 * volley, a beam or an enemy by hand, and the hit tests call the trigger handlers directly, so no
 * real collision is needed. The bullets of a volley share one ContagemTiros, whose count decides
 * when the whole volley is put away; switching the volley on again resets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/car/ContagemTiros.h"
#include "game/car/MoveTiro.h"
#include "game/car/Tiro.h"
#include "game/car/TiroHovercraft.h"
#include "game/enemy/CarroInimigo.h"
#include "tests/game/car/CarFixture.h"

namespace {

class ShotsTest : public CarTest {
  protected:
    // A bare object with a tag and a collider, placed far to the side by default so that flying
    // bullets do not meet it. Hits come from the test's own calls.
    engine::Collider& Alvo(const char* tag, engine::Vector3 pos = {50.0f, 0.0f, 50.0f}) {
        auto& go = engine::GameObject::Create(tag);
        go.setTag(tag);
        go.transform().setPosition(pos);
        return go.AddComponent<engine::BoxCollider>();
    }
};

TEST_F(ShotsTest, TheCarFiresAVolleyEveryEightFramesWhileDriven) {
    Corrida();
    Frames(60);
    EXPECT_EQ(Ativos(Obj().balas), 0u);  // no fire before the first touch
    Poe();
    // Poe has already run one frame, so this makes 60. Seven frames are 0.117 s, still under 0.12,
    // and eight are 0.133 s; volleys leave at frames 8, 16 and so on up to 56.
    Frames(59);
    // 60 frames of 1/60 s: a volley as soon as more than 0.12 s has gone by, so every 8th frame.
    EXPECT_EQ(Ativos(Obj().balas), 7u);
    EXPECT_TRUE(Mc().tiroAudio->isPlaying());
    EXPECT_EQ(Ativos(Obj().balasLaterais), 0u);  // no side guns, no side shots

    Mc().levelTiro = 2;
    // The rhythm carries on across the change of level: the next volleys fall at frames 64 and 72,
    // both before frame 76, and come from the level 2 pool.
    Frames(16);
    EXPECT_EQ(Ativos(Obj().balasLevel2), 2u);

    Tira();
    // Sixteen frames would hold two more volleys if the car were still firing.
    Frames(16);
    EXPECT_EQ(Ativos(Obj().balasLevel2), 2u);
    EXPECT_FALSE(Mc().tiroAudio->isPlaying());
    EXPECT_EQ(Mc().disparoFrontal->localScale(), engine::Vector3::zero);
}

TEST_F(ShotsTest, SideGunsFireAtAnAngleAndTheMuzzleFlashesCycle) {
    Save().Save<int32_t>("lateralAtual", 2);
    Corrida();
    Poe();
    // With the frame inside Poe this is the eighth, the one with the first volley: one shot on
    // each side.
    Frames(7);
    EXPECT_EQ(Ativos(Obj().balasLaterais), 2u);
    auto* esquerda = Obj().balasLaterais.at(0);
    auto* direita = Obj().balasLaterais.at(1);
    // Angles are read from 0 to 360, so 20 degrees to the left shows as 340.
    EXPECT_NEAR(esquerda->transform().eulerAngles().y, 340.0f, 1e-3f);
    EXPECT_NEAR(direita->transform().eulerAngles().y, 20.0f, 1e-3f);
    // Over each 0.2 s cycle: nothing for about 0.1 s, then full size, then half size, then nothing again.
    std::vector<float> tamanhos;
    // 24 frames are 0.4 s, two whole cycles of 12 frames: about 6 without a flash, 3 at full size
    // and 3 at half. That makes about 6 of each size over both.
    for (int i = 0; i < 24; ++i) {
        Frame();
        tamanhos.push_back(Mc().disparoEsquerda->localScale().x);
    }
    int cheio = 0, meio = 0;
    for (size_t i = 0; i < tamanhos.size(); ++i) {
        // The last sample is compared with the first, which works because the samples cover whole
        // cycles.
        float a = tamanhos[i], b = tamanhos[(i + 1) % tamanhos.size()];
        cheio += a == 1.0f;
        meio += a == 0.5f;
        if (a != b) {
            EXPECT_TRUE((a == 0 && b == 1) || (a == 1 && b == 0.5f) || (a == 0.5f && b == 0)) << i;
        }
    }
    EXPECT_NEAR(cheio, 6, 2);
    EXPECT_NEAR(meio, 6, 1);
}

TEST_F(ShotsTest, AVolleyOfThreeGoesBackAfterItsThirdHitAndComesBackWhole) {
    Corrida();
    auto& rajada = engine::Resources::Load("Run/Tiro-8")->Instantiate(nullptr, true);
    Frame();
    auto* contagem = rajada.GetComponent<ContagemTiros>();
    ASSERT_EQ(contagem->totalDeTiros, 3);
    std::vector<Tiro*> balas;
    for (auto* filho : rajada.transform().children())
        balas.push_back(filho->gameObject().GetComponent<Tiro>());
    ASSERT_EQ(balas.size(), 3u);
    const auto tamanho = balas[0]->transform().localScale();
    auto& obstaculo = Alvo("Obstaculos");
    auto& fim = Alvo("DestroiDianteiro");
    auto& outro = Alvo("Calcada");

    balas[0]->OnTriggerEnter(outro);
    EXPECT_EQ(contagem->contagemTiros, 0);  // other tags are ignored
    balas[0]->OnTriggerEnter(obstaculo);
    // Were a spent bullet counted again, the volley would be put away while another of its bullets
    // was still flying.
    balas[0]->OnTriggerEnter(fim);  // a spent bullet counts once
    EXPECT_EQ(contagem->contagemTiros, 1);
    // A spent bullet is hidden by shrinking its width and height to zero, so its size has to be
    // restored before the next flight.
    EXPECT_EQ(balas[0]->transform().localScale(), engine::Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Ativos(Obj().impactos), 1u);
    balas[1]->OnTriggerEnter(fim);
    EXPECT_TRUE(rajada.activeSelf());
    EXPECT_EQ(Ativos(Obj().impactos), 1u);  // the far end makes no impact
    balas[2]->OnTriggerEnter(obstaculo);
    EXPECT_FALSE(rajada.activeSelf());

    rajada.SetActive(true);
    EXPECT_EQ(contagem->contagemTiros, 0);
    EXPECT_EQ(balas[0]->transform().localScale(), tamanho);
    // The bullet spent in the last flight counts again, so its spent mark is cleared together with
    // the count and the size.
    balas[0]->OnTriggerEnter(fim);
    EXPECT_EQ(contagem->contagemTiros, 1);
}

TEST_F(ShotsTest, BulletsHurtEnemiesWithTheCarsPowerInNormalMode) {
    struct Caso {
        int32_t dano, fator, esperado;
    };
    // The factor is a percentage added to the damage, with the fraction dropped: 10 and 5 % is
    // 10.5, giving 10; 17 and 140 % is 40.8, giving 40.
    for (Caso c : {Caso{10, 0, 10}, Caso{10, 5, 10}, Caso{10, 20, 12}, Caso{17, 140, 40}, Caso{46, 400, 230}})
        EXPECT_EQ(Tiro::DanoComFator(c.dano, c.fator), c.esperado) << c.dano << " " << c.fator;

    Corrida();
    // Set before the volley is made, because a bullet works out its damage once and keeps it.
    ControleFases::Instance->fatorPoderTiroAtual = 20;
    auto& rajada = engine::Resources::Load("Run/Tiro-1")->Instantiate(nullptr, true);
    Frame();
    auto* bala = rajada.transform().GetChild(0)->gameObject().GetComponent<Tiro>();
    EXPECT_EQ(bala->dano, 12);  // 10 of the level-1 gun and 20 %
    auto& inimigo = engine::GameObject::Create("Inimigo");
    inimigo.setTag("Inimigo");
    auto& col = inimigo.AddComponent<engine::BoxCollider>();
    auto& carro = inimigo.AddComponent<CarroInimigo>();
    carro.vida = 100;
    carro.visivel = true;
    bala->OnTriggerEnter(col);
    EXPECT_EQ(carro.vida, 88);
    // Off and on again, as a pool does. Scaling the 12 a second time would give 14.
    rajada.SetActive(false);
    rajada.SetActive(true);
    Frame();
    EXPECT_EQ(bala->dano, 12);  // scaled once, not at every flight
}

TEST_F(ShotsTest, VolleysFlyForwardAndReturnOnceFarAway) {
    Corrida();
    // Made inactive, so that it is in place before its flight starts.
    auto& rajada = engine::Resources::Load("Run/Tiro-1")->Instantiate(nullptr, false);
    rajada.transform().setPosition({0.0f, 0.0f, -5.0f});
    rajada.SetActive(true);
    Segundos(1.0);
    // From -5 to 7 in one second is a speed of 12. Twelve more seconds would take it past 150, and
    // it is put away before that.
    EXPECT_NEAR(rajada.transform().position().z, 7.0f, 0.25f);
    Segundos(12.0);
    EXPECT_FALSE(rajada.activeSelf());
}

TEST_F(ShotsTest, TheHovercraftBeamBurnsNormalEnemiesEveryStepButNotBosses) {
    Corrida();
    auto& feixeGo = engine::GameObject::Create("Feixe", false);
    auto& feixe = feixeGo.AddComponent<TiroHovercraft>();
    auto& colFeixe = feixeGo.AddComponent<engine::BoxCollider>();
    colFeixe.setIsTrigger(true);
    feixe.col = &colFeixe;
    // Switched on after its collider is assigned, so the beam starts with col already set.
    feixeGo.SetActive(true);
    EXPECT_TRUE(feixe.move);
    EXPECT_EQ(feixe.dano, Tiro::DanoComFator(2, ControleFases::Instance->fatorPoderTiroAtual));

    auto faz = [&](bool chefe) -> CarroInimigo& {
        auto& go = engine::GameObject::Create("Inimigo");
        go.setTag("Inimigo");
        go.AddComponent<engine::BoxCollider>();
        auto& c = go.AddComponent<CarroInimigo>();
        c.vida = 1000;
        c.visivel = true;
        c.chefe = chefe;
        return c;
    };
    auto& normal = faz(false);
    auto& chefe = faz(true);
    auto* colNormal = normal.gameObject().GetComponent<engine::Collider>();
    auto* colChefe = chefe.gameObject().GetComponent<engine::Collider>();
    for (int i = 0; i < 5; ++i) {
        // Each call stands for one physics step inside the beam: five steps cost a normal enemy
        // five times the damage, while a boss loses nothing.
        feixe.OnTriggerStay(*colNormal);
        feixe.OnTriggerStay(*colChefe);
    }
    EXPECT_EQ(normal.vida, 1000 - 5 * feixe.dano);
    EXPECT_EQ(chefe.vida, 1000);
}

}  // namespace

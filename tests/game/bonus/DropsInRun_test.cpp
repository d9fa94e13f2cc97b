#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bonus/Bonus.h"
#include "game/bonus/BonusFixture.h"
#include "game/scenes/GameplayScene.h"

namespace {

using DropsInRunTest = BonusRunTest;

// A run left to itself: cars come, the automatic fire destroys them, their drops drift back to the car.
TEST_F(DropsInRunTest, DropsOfDestroyedCarsReachTheRunCounters) {
    Corrida(2);
    size_t copias = Obj().TotalDeCopias();
    Toca();
    Segundos(40);
    EXPECT_GT(Gp().totalMoedas, 0);
    // The counted drops on the road are the counted pick-ups still active.
    int naTela = 0;
    for (auto* b : engine::GameObject::FindObjectsOfType<Bonus>())
        if (b->contaNaTela) ++naTela;
    EXPECT_EQ(Obj().qtdBonusNaTela, naTela);
    EXPECT_EQ(Obj().TotalDeCopias(), copias);  // every drop came from the pools
}

// Whatever mission is running, 1 to 17, its three items are in the run and show its icon.
TEST_F(DropsInRunTest, EveryMissionHasItsItemsInTheRun) {
    for (int missao : {1, 9, 11, 17}) {
        SCOPED_TRACE(missao);
        SaveDeJogador(5);
        Save().Save<int32_t>("missaoAtual", missao);
        if (VariaveisDeJogo::Instance)
            engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
        auto& go = engine::GameObject::Create("VariaveisDeJogo", false);
        engine::GameObject::DontDestroyOnLoad(go);
        auto& jogo = go.AddComponent<VariaveisDeJogo>();
        VariaveisDeJogo::Instance = &jogo;
        jogo.temMissao = true;
        jogo.missaoQtdEtapa = 20;
        game::PrepareRun(0, 0);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Gameplay"));
        Frame();
        ASSERT_EQ(Obj().bonusMissao.size(), 3u);
        auto* item = Obj().CriaMissao({0.0f, 0.0f, 10.0f});
        ASSERT_NE(item, nullptr);
        auto* simbolo = item->transform().Find("Corpo/Simbolo");
        ASSERT_NE(simbolo, nullptr);
        auto* icone = simbolo->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(icone, nullptr);
        EXPECT_EQ(icone->sprite(), "Missoes/Icone-Missao-" + std::to_string(missao));
        for (const auto& linha : log_->Records())
            EXPECT_EQ(linha.message.find("NAO EXISTE"), std::string::npos) << linha.message;
    }
}

}  // namespace

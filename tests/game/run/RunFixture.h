#pragma once

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/storage/Settings.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/VariaveisUsuario.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoGP.h"
#include "game/scenes/GameplayScene.h"

using Tipo = VariaveisDeJogo::TipoGP;

// The run scene over a temporary save, with the shipped catalogs and stage data. The game variables are
// held without their start-up bootstrap, so the save holds exactly what a test writes.
class RunTest : public SaveFolderTest {
  protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Settings::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "settings");
        GameCatalog::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "catalog");
        engine::Random::SeedAll(7);
        game::RegisterGameplayScenes();
        // The run preloads the menu from its first frame; here the menu is an empty scene.
        if (!engine::SceneManager::HasScene("Menu")) engine::SceneManager::RegisterScene("Menu", [] {});
        RetornoGameplay::CanShowRatingAfterGameplay = false;
    }
    void TearDown() override {
        ServicosDoGP::Reset();
        GameCatalog::Unload();
        SaveFolderTest::TearDown();
    }

    SaveGame& Save() { return SaveGame::Instance(); }

    // A save past the tutorial, on the given stage, with no pre-run boosters in stock: the start screen
    // would select them, and most tests are about a run without them.
    void SaveDeJogador(int stage, int tutorial = 100) {
        Save().Save<int32_t>("tutorial", tutorial);
        Save().Save<int32_t>("faseAtual", stage);
        for (const char* chave : {"qtdBoosterUltra", "qtdBoosterTiro", "qtdBoosterDunveld"})
            Save().Save<int32_t>(chave, 0);
    }

    void Carrega(Tipo modo, int stage = 0) {
        auto& go = engine::GameObject::Create("VariaveisDeJogo", false);
        engine::GameObject::DontDestroyOnLoad(go);
        auto& jogo = go.AddComponent<VariaveisDeJogo>();
        VariaveisDeJogo::Instance = &jogo;
        game::PrepareRun(static_cast<int32_t>(modo), stage);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Gameplay"));
        Frame();
        ASSERT_TRUE(ControlaGameplay::Instance);
    }

    ControlaGameplay& Gp() { return *ControlaGameplay::Instance; }
    VariaveisUsuario& Vu() { return *VariaveisUsuario::Instance; }
    ControlaObjetos& Obj() { return *ControlaObjetos::Instance; }

    void Toca() { MoveCarro::Instance->PrimeiroToque(); }
    // Seconds of game time in frames of 1/60 s.
    void Segundos(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

/*
 * Sets up the menu scene for tests of what happens when the player comes back from a run. A test
 * fills the save with Jogador and Saque, calls Menu to build the scene and let it settle, then
 * reads the save, the open prompts and the recorded events through the helpers. The save has to be
 * filled before Menu, since the settlement is over when it returns. The folders, the analytics
 * manager and the rating flag are shared by the whole process, so SetUp sets them and TearDown
 * puts them back.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/MenuFixture.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/ControlaXP.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/sdk/analytics/RecordingLogger.h"

// The menu scene as it ships, entered from a run or not, over a save a test fills first, with the shipped
// catalogs and roster, and an analytics manager that records every event.
class MenuRetornoTest : public MenuTest {
  protected:
    using Manager = Zendrel::Analytics::AnalyticsManager;
    using Tipo = VariaveisDeJogo::TipoGP;

    void SetUp() override {
        MenuTest::SetUp();
        const std::filesystem::path dados = std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data";
        GameCatalog::SetFolder(dados / "catalog");
        ControlaRivais::SetFolder(dados / "run");
        // Given before the first call to Instance, so the manager keeps its event counts in the
        // test's own folder.
        Manager::SetDefaultEventComboSaveFilePath((dir_ / "counts.data").string());
        auto agregado = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        // The logger writes to eventos_ through a pointer. TearDown resets the manager that holds
        // the logger, so no event is written there after this fixture is gone.
        logger_ = std::make_shared<RecordingLogger>(&eventos_, "rec");
        agregado->RegisterLogger(logger_);
        Manager::Instance().SetLoggers(agregado);
        ServicosDoRetorno::Reset();
        RetornoGameplay::CanShowRatingAfterGameplay = false;
    }
    void TearDown() override {
        ServicosDoRetorno::Reset();
        RetornoGameplay::CanShowRatingAfterGameplay = false;
        if (Manager::InstanceExists()) Manager::ResetInstanceForTests();
        ControlaRivais::SetFolder({});
        GameCatalog::Unload();
        MenuTest::TearDown();
    }

    // A player past the tutorial on a stage, with 100 gold and 10 gems.
    void Jogador(int tutorial = 100, int fase = 4) {
        Save().Save<int32_t>("tutorial", tutorial);
        Save().Save<int32_t>("faseAtual", fase);
        Save().Save<int32_t>("ouro", 100);
        Save().Save<int32_t>("gemas", 10);
        Save().Save<int32_t>("gasolina", 7);
    }
    // What a run leaves for the menu.
    void Saque(int ouro, int gemas, int xp, int passouFase = 0) {
        // What the run collected has its own keys, apart from the totals Jogador writes, so a test
        // can tell a payment from the starting balance.
        Save().Save<int32_t>("ouroColetado", ouro);
        Save().Save<int32_t>("gemasColetadas", gemas);
        Save().Save<int32_t>("xpColetado", xp);
        Save().Save<int32_t>("passouFase", passouFase);
    }
    // The game variables (as the boot scene keeps them) and the menu scene, then its first two frames: the
    // settlement waits one frame before it pays.
    void Menu(bool vemGP, Tipo tipo = Tipo::Normal) {
        game::RegisterMenuScenes();
        auto& go = engine::GameObject::Create("VariaveisDeJogo", false);
        // Keeps the object alive through the change of scene, as the menu needs it when it starts.
        engine::GameObject::DontDestroyOnLoad(go);
        auto& jogo = go.AddComponent<VariaveisDeJogo>();
        VariaveisDeJogo::Instance = &jogo;
        // Both values are set before the scene is built, because its components look at them to
        // learn whether a run has just ended and of which kind.
        jogo.vemGP = vemGP;
        jogo.tipoGP = tipo;
        game::BuildMenuScene();
        Frame();
        Frame();
    }

    // This and the two accessors below dereference the scene's instances, so they can be called
    // only after Menu.
    RetornoGameplay& Retorno() { return *RetornoGameplay::Instance; }
    ControlaXP& Xp() { return *ControlaXP::Instance; }
    Prompt& Quadro() { return *Prompt::Instance; }
    int Ouro() { return Save().Load<int32_t>("ouro", 0); }
    int Gemas() { return Save().Load<int32_t>("gemas", 0); }
    // An absent key gives -1, which sets it apart from a stored 0; Ouro and Gemas read both as 0.
    int Chave(const char* chave) { return Save().Load<int32_t>(chave, -1); }
    static bool Toca(const std::string& caminho) { return engine::ui::UiDriver::Click(caminho); }
    int Eventos(const std::string& nome) const {
        int n = 0;
        const std::string base = "rec:LogEvent " + nome;
        // An event matches when its line ends at the name or goes on with a space. The space
        // matters: counting "level" must not take in "level_up".
        for (const auto& e : eventos_)
            if (e == base || e.rfind(base + " ", 0) == 0) ++n;
        return n;
    }
    std::string Parametro(const std::string& nome) const {
        // Only the parameters of the last event are kept, so this has to be read before another
        // one is logged. With no event, or no such parameter, the result is empty.
        if (!logger_->lastParameters) return {};
        const auto* v = logger_->lastParameters->Find(nome);
        return v ? v->ToText().value_or(std::string()) : std::string();
    }
    bool FaseLimpaAberta() {
        // Read through get() because the prompt holder may not exist yet; each later test in the
        // chain guards the pointer after it.
        auto* q = Prompt::Instance.get();
        return q && q->aberto() && q->qualPromptAberto && q->qualPromptAberto->name() == "FaseLimpa";
    }
    // The open level-up prompt, or nullptr.
    PromptInstance* PassouNivelAberto() {
        auto* x = ControlaXP::Instance.get();
        return x && x->IsPassouNivelOpened() ? x->_passouNivelPrompt.get() : nullptr;
    }
    // "(Clone)" is part of the object's name, since the prompt is a copy made when it opens, so
    // the path finds nothing before that.
    static constexpr const char* kPassouNivel = "Menu/PromptUI/Holder/Prompt-Passou-Nivel(Clone)";

    std::vector<std::string> eventos_;
    std::shared_ptr<RecordingLogger> logger_;
};

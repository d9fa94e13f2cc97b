/*
 * Builds the shop page and the promotion popup under a bare menu object, and gives tests shortcuts
 * to prepare the offer queue in the save and to read back what is shown and logged. SetUp sends
 * analytics to a recording logger before the test body runs. A test writes its save first, by hand
 * or through Fila, and then calls Menu, which sets the clock, builds the scene and fills loja_ and
 * popup_. Both are null until then, so CartaoVisivel must come after Menu.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LiveOpsFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Root.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/ControlaPromocoes.h"
#include "game/liveops/ControlaPromptPromo.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/liveops/LojaMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/sdk/analytics/RecordingLogger.h"

// The shop page, the home's offer button and the offer popup as the menu builds them, without the rest of the
// menu, over a trusted clock the test brings online or not, with every analytics event recorded.
class PromocoesTest : public LiveOpsTest {
  protected:
    using Manager = Zendrel::Analytics::AnalyticsManager;
    using DateTime = engine::DateTime;

    void SetUp() override {
        LiveOpsTest::SetUp();
        // mkdtemp replaces the X characters inside the buffer it is given, so pasta_ takes the
        // path after the call.
        std::string modelo = (std::filesystem::temp_directory_path() / "brimvale-promo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        Manager::SetDefaultEventComboSaveFilePath((pasta_ / "counts.data").string());
        logger_ = std::make_shared<RecordingLogger>(&eventos_, "rec");
        auto agregado = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        agregado->RegisterLogger(logger_);
        Manager::Instance().SetLoggers(agregado);
    }
    void TearDown() override {
        ServicosDoMenu::Reset();
        ServicosDoRetorno::Reset();
        if (Manager::InstanceExists()) Manager::ResetInstanceForTests();
        LiveOpsTest::TearDown();
        // With an error_code, remove_all reports a failure instead of throwing, so a folder that
        // can't be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(pasta_, ec);
    }

    // The save as the test set it, then the clock, then what the test adds to the menu scene, then the shop.
    void Menu(bool online, const std::function<void()>& antes = {}) {
        Clock(online);
        if (antes) antes();
        game::RegisterLojaTemplates();
        auto& menu = engine::GameObject::Create("Menu");
        menu.AddComponent<engine::ui::Root>();
        telas_.loja = &engine::GameObject::Create("Loja", true, &menu.transform()).transform();
        telas_.inicio = &engine::GameObject::Create("Inicio", true, &menu.transform()).transform();
        popup_ = &game::BuildLojaMenu(menu.transform(), telas_);
        // The page gets two frames to start before its Instance is read.
        Frames(2);
        loja_ = ControlaPromocoes::Instance.get();
        ASSERT_NE(loja_, nullptr);
    }

    // A set with its times in hours from now ("tempoFimPromo", "tempoNovaPromo").
    static void Fila(int fila, int comprado, double fimHoras, double novaHoras) {
        // Nine runs is past the fifth, at which the queue starts, so too few runs can't be what
        // holds a set back. Negative hours give a time in the past.
        auto& save = SaveGame::Instance();
        save.Save<int32_t>("qtdJogadas", 9);
        save.Save<int32_t>("promoFilas", fila);
        save.Save<int32_t>("promoFilasComprado", comprado);
        save.Save("tempoFimPromo", DateTime::UtcNow().AddHours(fimHoras));
        save.Save("tempoNovaPromo", DateTime::UtcNow().AddHours(novaHoras));
    }

    static SaveGame& Save() { return SaveGame::Instance(); }
    // A null object counts as not active, so a false result does not prove that the object exists.
    static bool Ativo(const engine::GameObject* go) { return go && go->activeSelf(); }
    static bool Ativo(const engine::Ref<engine::GameObject>& go) { return Ativo(go.get()); }
    // The card shown on the page (0 when none).
    int CartaoVisivel() const {
        const engine::Ref<engine::GameObject>* cartoes[] = {&loja_->fila1, &loja_->fila2, &loja_->fila3,
                                                            &loja_->fila4, &loja_->fila5, &loja_->fila6,
                                                            &loja_->fila7};
        int visivel = 0;
        // A second active card turns the result into -1 and it stays there: cards 1 and 4 together
        // give 1 at i = 0, then -1 at i = 3.
        for (int i = 0; i < 7; ++i)
            if (Ativo(*cartoes[i])) visivel = visivel ? -1 : i + 1;
        return visivel;
    }
    int Eventos(const std::string& nome) const {
        int n = 0;
        // Matches by prefix at position 0, so an event whose name merely begins with nome is
        // counted too.
        for (const auto& e : eventos_)
            if (e.rfind("rec:LogEvent " + nome, 0) == 0) ++n;
        return n;
    }
    std::string ShowType() const {
        const auto* valor = logger_->lastParameters ? logger_->lastParameters->Find("show_type") : nullptr;
        return valor ? valor->ToText().value_or("") : "";
    }

    std::filesystem::path pasta_;
    std::vector<std::string> eventos_;
    // Was given the address of eventos_, which therefore is declared first and destroyed later
    // than this reference.
    std::shared_ptr<RecordingLogger> logger_;
    game::menu::TelasDoMenu telas_;
    ControlaPromocoes* loja_ = nullptr;
    ControlaPromptPromo* popup_ = nullptr;
};

#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/RemoteConfig.h"
#include "game/runscreens/Continua.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "sdk/ads/ShowBanner.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "tests/game/run/RunFixture.h"
#include "tests/sdk/analytics/RecordingLogger.h"

using Tela = ControlaGUIGP::TelaID;

// A run scene with its screens, an analytics manager that records every event, and taps through the widget
// driver (as a finger would).
class RunScreensTest : public RunTest {
  protected:
    using Manager = Zendrel::Analytics::AnalyticsManager;

    void SetUp() override {
        RunTest::SetUp();
        // A folder of its own: test processes run side by side, and an address can repeat between them.
        std::string modelo = (std::filesystem::temp_directory_path() / "brimvale-runscreens-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        Manager::SetDefaultEventComboSaveFilePath((pasta_ / "counts.data").string());
        auto agregado = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        logger_ = std::make_shared<RecordingLogger>(&eventos_, "rec");
        agregado->RegisterLogger(logger_);
        Manager::Instance().SetLoggers(agregado);
        // The game's in-code remote defaults, as the program installs them at start-up.
        using Zendrel::RemoteConfig::RemoteConfigManager;
        RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        RemoteConfigManager::Instance().SetDefaultValues(::RemoteConfig::BuildDefaults());
    }
    void TearDown() override {
        if (Manager::InstanceExists()) Manager::ResetInstanceForTests();
        if (Zendrel::RemoteConfig::RemoteConfigManager::InstanceExists())
            Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        RunTest::TearDown();
        // The counts file is written off the main thread: let those writes end before the folder goes.
        engine::BackgroundWriter::WaitIdle();
        std::error_code ignorado;
        std::filesystem::remove_all(pasta_, ignorado);
    }

    ControlaGUIGP& Gui() { return *ControlaGUIGP::Instance; }
    ControlaGemas& Gemas() { return *ControlaGemas::Instance; }

    void Corrida(int stage = 4, int tutorial = 100, Tipo modo = Tipo::Normal) {
        SaveDeJogador(stage, tutorial);
        Carrega(modo);
    }
    // The car is wrecked; the death screen opens 0.8 s later.
    void Morre() {
        Vu().Dano(99999999, false);
        Segundos(0.9);
    }
    static bool Tap(const std::string& caminho) { return engine::ui::UiDriver::Click("GUIGP/" + caminho); }
    bool Ativo(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // How often an event was logged.
    int Eventos(const std::string& nome) const {
        int n = 0;
        const std::string base = "rec:LogEvent " + nome;
        for (const auto& e : eventos_)
            if (e == base || e.rfind(base + " ", 0) == 0) ++n;
        return n;
    }
    std::string Parametro(const std::string& nome) const {
        if (!logger_->lastParameters) return {};
        const auto* v = logger_->lastParameters->Find(nome);
        return v ? v->ToText().value_or(std::string()) : std::string();
    }

    std::filesystem::path pasta_;
    std::vector<std::string> eventos_;
    std::shared_ptr<RecordingLogger> logger_;
};

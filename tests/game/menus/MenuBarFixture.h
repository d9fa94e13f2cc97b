#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/MenuFixture.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/TutorialMenu.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/BackAndroid.h"
#include "game/ui/Prompt.h"
#include "sdk/analytics/AggregatedAnalyticsLogger.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "tests/sdk/analytics/RecordingLogger.h"

// The menu scene as it ships, at a chosen tutorial step, with an analytics manager that records every event
// and taps through the widget driver (as a finger would).
class MenuBarTest : public MenuTest {
  protected:
    using Manager = Zendrel::Analytics::AnalyticsManager;
    static constexpr const char* kTelas = "Menu/Paginas/Telas/";
    static constexpr const char* kBarra = "Menu/BarraMenu/Faixa/Botoes/";

    void SetUp() override {
        MenuTest::SetUp();
        // A folder of its own: test processes run side by side, and an address can repeat between them.
        std::string modelo = (std::filesystem::temp_directory_path() / "brimvale-menubar-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
        eventos_.clear();
        Manager::SetDefaultEventComboSaveFilePath((pasta_ / "counts.data").string());
        auto agregado = std::make_shared<Zendrel::Analytics::Loggers::AggregatedAnalyticsLogger>();
        agregado->RegisterLogger(std::make_shared<RecordingLogger>(&eventos_, "rec"));
        Manager::Instance().SetLoggers(agregado);
        ControlaMenu::OnChangeMenuEvent.Clear();
    }
    // The engine's modules (time scale, templates) come fresh with the next engine, and the base ends the
    // analytics manager after the worker pool; what is left here are the menu's own hooks.
    void TearDown() override {
        ControlaMenu::OnChangeMenuEvent.Clear();
        TutorialMenu::ResetServicos();
        MenuTest::TearDown();
        // The count file's writer may still be finishing on its worker.
        std::error_code ec;
        std::filesystem::remove_all(pasta_, ec);
    }

    // Builds the menu at the tutorial step, with the run's flag as the run would leave it, and lets the
    // first frames run (the tab bar wakes; the tutorial's start routine runs one frame later).
    void Abre(int passo, bool vemGP = false) {
        Save().Save<int32_t>("tutorial", passo);
        auto& v = engine::GameObject::Create("VariaveisDeJogo").AddComponent<VariaveisDeJogo>();
        // Awake only: its first frame would repair the save.
        v.setEnabled(false);
        v.vemGP = vemGP;
        game::RegisterPrompts();
        game::BuildMenuScene();
        Frame();
        Frame();
        menu_ = ControlaMenu::Instance.get();
        tutorial_ = TutorialMenu::Instance.get();
        ASSERT_TRUE(menu_ && tutorial_);
    }

    static bool Tap(const std::string& caminho) { return engine::ui::UiDriver::Click(caminho); }
    static bool Aba(int n) { return Tap(std::string(kBarra) + "Botao" + std::to_string(n)); }
    static std::string Tela(const char* nome) { return std::string(kTelas) + nome; }
    // A finger swipe across the centred screen: dx < 0 pulls the next screen in.
    static bool Desliza(const char* tela, float dx) {
        return engine::ui::UiDriver::Drag(Tela(tela) + "/Fundo", {dx, 0});
    }
    static void Voltar() { engine::ui::UiDriver::BackKey(); }

    int Eventos(const std::string& nome) const {
        int n = 0;
        for (const auto& e : eventos_)
            if (e == "rec:LogEvent " + nome) ++n;
        return n;
    }

    std::filesystem::path pasta_;
    std::vector<std::string> eventos_;
    ControlaMenu* menu_ = nullptr;
    TutorialMenu* tutorial_ = nullptr;
};

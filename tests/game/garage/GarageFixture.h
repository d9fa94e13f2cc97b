#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/garage/GarageCars.h"
#include "game/menus/ControlaMenu.h"
#include "game/run/ControleFases.h"
#include "game/scenes/garage/Garagem.h"
#include "game/ui/Prompt.h"
#include "tests/game/runscreens/MenuRetornoFixture.h"

// The menu as it ships with the garage built on it, over a save the test fills first.
class GarageTest : public MenuRetornoTest {
  protected:
    static constexpr const char* kTela = "Menu/Paginas/Telas/Carros/Conteudo/Garagem";

    // A player past the tutorial at a stage index (0-29), with gold and gems.
    void Jogador(int faseIndice, int ouro, int gemas, int tutorial = 100) {
        MenuRetornoTest::Jogador(tutorial, faseIndice + 1);
        Save().Save<int32_t>("ouro", ouro);
        Save().Save<int32_t>("gemas", gemas);
    }
    // The menu with the garage on its cars screen, through its first frames (the tiles are built a frame
    // late).
    ControlaTelaCarros& Garagem() {
        Menu(false);
        // The cars tab: the screen wakes once the pager comes near it.
        // (Under a tutorial overlay the tab takes no finger: the bar is asked directly.)
        if (!engine::ui::UiDriver::Click("Menu/BarraMenu/Faixa/Botoes/Botao1"))
            ControlaMenu::Instance->Clique(1, false);
        Seconds(1.5);
        return Tela();
    }
    ControlaTelaCarros& Tela() { return *ControlaTelaCarros::Instance; }
    GarageCars& Cars() { return *Tela().garageCars; }
    // Long enough for a car change to finish (panels, the floor's swing).
    void Troca() { Seconds(1.2); }
    static bool Toca(const std::string& caminho) {
        return engine::ui::UiDriver::Click(std::string(kTela) + "/" + caminho);
    }
    static std::string Texto(const std::string& caminho) {
        return engine::ui::UiDriver::Text(std::string(kTela) + "/" + caminho);
    }
    static bool Mostrado(const std::string& caminho) {
        return engine::ui::UiDriver::IsShown(std::string(kTela) + "/" + caminho);
    }
    static void Multiplicador(float m) {
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigValues valores;
        valores["stamina_enabled"] = true;
        valores["car_next_stage_price_multiplier"] = m;
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(
            std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>(std::move(valores)));
    }
};

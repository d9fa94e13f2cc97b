#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/DelegateList.h"
#include "game/ads/BuscaAd.h"

class Prompt;

// The ad-search panel as the content of the menu's dialog frame: the frame's opening starts the search, and
// its close (the player's, or the bridge's when the video closes or fails) stops it and runs the caller's
// close action.
class BuscaAdPrompt : public BuscaAd {
  public:
    // Binds the panel to the frame's three events once, however often it is set up.
    void Setup(const std::string& placement, std::function<void()> mostrarAd,
               std::function<void()> fechar) override;
    // Closes the frame at once; its closed event does the rest.
    void Fechar() override;
    // The player's close: animated.
    void FecharAnimado();
    void AoIniciarFechar();
    void AoTerminarFechar();
    void OnDestroy() override;

  private:
    void Desliga();

    engine::Ref<Prompt> _quadro;
    engine::ui::DelegateList::Id _abrir = 0, _iniciar = 0, _terminar = 0;
};

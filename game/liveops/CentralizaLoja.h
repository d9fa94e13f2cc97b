#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CenterOnChild.h"
#include "game/ui/PromptInstance.h"

// A go-to-shop button: closes what stands over the menu, brings the shop page up and springs its gem and
// gold sections into view.
class CentralizaLoja : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    // Up to this tutorial step the shop is not open to the player yet.
    static constexpr int kPassoTutorial = 40;
    static constexpr int kAbaLoja = 5;
    static constexpr float kEsperaDesabilita = 1.0f;

    // Centre-on-child components of the shop's gem and gold sections, switched on only while they centre.
    engine::Ref<engine::ui::CenterOnChild> objGemas, objOuro;
    // A dialog of the stack the button sits in, closed along (may be empty).
    engine::Ref<PromptInstance> prompt;

    void Centralizar();
    void Desabilita();

  private:
    // What each section's scroll view was centring with before, given back when the section lets go.
    std::array<engine::Ref<engine::ui::CenterOnChild>, 2> _anteriores;
};

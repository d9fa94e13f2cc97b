#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/ui/developer/PainelDeTeste.h"

// Test panel: puts the stage, the car in use and the currencies into a typed state, then reloads the menu.
class SetarTEMP : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr int kUltimaFase = 30;
    static constexpr int kUltimoCarro = 10;

    engine::Ref<engine::ui::Label> fase;
    engine::Ref<engine::ui::Label> carro;
    engine::Ref<engine::ui::Label> ouro;
    engine::Ref<engine::ui::Label> gemas;
    engine::Ref<engine::ui::Label> drones;
    engine::Ref<engine::ui::InputField> faseInp;
    engine::Ref<engine::ui::InputField> carroInp;
    engine::Ref<engine::ui::InputField> ouroInp;
    engine::Ref<engine::ui::InputField> gemasInp;
    engine::Ref<engine::ui::InputField> dronesInp;

    void Start() override;
    void Setar();

    // The stage state's reload from the save (ControleFases.SetaFase); set by the stage state once it
    // exists. Nothing runs while it is empty.
    static std::function<void()> recarregaFase;
};

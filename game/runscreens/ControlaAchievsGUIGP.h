#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class ControlaAchievsGUI;

// The run's panel of the three drawn achievements (pause and the tutorial's start screen), filled each time
// it is shown. A slot shows only once it is filled, and the panel's background only with a slot to show.
class ControlaAchievsGUIGP : public engine::Behaviour {
  public:
    static constexpr int32_t kLarguraBarra = 592;

    struct Slot {
        engine::Ref<engine::ui::Sprite> icone, barra, fundoAchiev;
        engine::Ref<engine::ui::Label> nome, coletados, explicacao, ouro, gemas, gasol;
        engine::Ref<engine::GameObject> blocoAtivo, blocoEspera, check;
    };
    std::array<Slot, 3> slots;  // icone1 ... check3
    engine::Color corEspera{0.35f, 0.38f, 0.45f, 1.0f};
    std::string iconeEspera = "icone_achiev_espera";
    engine::Color corAtivo{0.14f, 0.19f, 0.32f, 1.0f};  // a slot's own background, given back when it fills
    engine::Ref<ControlaAchievsGUI> achievs;
    engine::Ref<engine::GameObject> fundo;  // the panel's background

    void OnEnable() override;
    void Atualiza();

    // Progress numbers: whole millions with "M" above 999,999, whole thousands with "K" above 999.
    static std::string Numero(int64_t valor);

  private:
    void Preenche(size_t s);
};

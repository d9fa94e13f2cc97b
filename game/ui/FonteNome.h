#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Label;
}

// Beside a label that shows a player's name, which may be in any script: in the special scripts the label
// draws with a font of the system (the first installed one) instead of the game's.
class FonteNome : public engine::Behaviour {
  public:
    static constexpr int kTamanho = 16;

    struct FonteDinamica {
        std::string nome;
        int tamanho = 0;
    };

    FonteDinamica systemFont;
    engine::Ref<engine::ui::Label> texto;

    void Start() override;

    // The installed fonts as the system reports them; the window front end sets them, headless runs keep
    // the default (the font the front end ships with).
    static void SetFontesDoSistema(std::vector<std::string> nomes);
    static const std::vector<std::string>& FontesDoSistema();
};

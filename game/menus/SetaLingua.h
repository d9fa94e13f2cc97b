#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

// The settings panel's two pages: the settings themselves and the language page with its twenty buttons.
// A language is picked on the page (linguaTemporaria) and applied only by the confirm button, which saves
// the device preference "lingua" and reloads the menu in it.
class SetaLingua : public engine::Behaviour {
  public:
    static constexpr float kFora = 1400.0f;
    static constexpr float kDuracao = 0.5f;
    static constexpr float kAtrasoRecarga = 0.25f;
    static constexpr int kLinguas = 20;

    struct Lingua {
        std::string_view nome;      // the localisation's name, what "lingua" holds
        std::string_view botao;     // the button's object name on the language page
        std::string_view bandeira;  // the flag sprite shown for the current language
    };
    static const std::array<Lingua, kLinguas> kTabela;

    engine::Ref<engine::Transform> tela1;
    engine::Ref<engine::Transform> tela2;
    engine::Color corSelecionado{1.0f, 0.74f, 0.22f, 1.0f};
    engine::Color corNormal{0.30f, 0.56f, 0.88f, 1.0f};
    // By the table's order.
    std::array<engine::Ref<engine::ui::Sprite>, kLinguas> botoes;
    std::string linguaTemporaria;
    engine::Ref<engine::ui::Sprite> linguaAtual;

    void OnEnable() override;
    void Start() override;

    void Setar(const std::string& qualLingua);
    void MudaTela();
    void AlteraLingua();
    void Completa();

    // The language's place in the table, or -1 for a name outside the twenty.
    static int Indice(std::string_view nome);

  private:
    void Pinta(std::string_view nome, const engine::Color& cor);
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "game/ui/PromptInstance.h"

class Personagem;

// The characters dialog: the player's avatar among 45 pictures and the nickname. Opened by name through the
// dialog stack; the tutorial opens it once, at step 52, and its close saves step 60.
class ControlaEscolhaPersonagem : public PromptInstance {
  public:
    static constexpr const char* kPrompt = "Prompt-Personagens";
    static constexpr int kPersonagens = 45;
    static constexpr float kFora = 1400.0f;
    static constexpr float kSlide = 0.3f;
    // Nicknames reach the ranking's rows: a fixed length, in code points.
    static constexpr int kTamanhoNome = 16;

    engine::Ref<engine::ui::Sprite> fotoPrincipal;
    int personagemAtual = 0;
    std::vector<engine::Ref<Personagem>> personagens;
    std::vector<std::string> nomesPersonagens;
    engine::Ref<engine::ui::Label> nomeTexto;
    engine::Ref<engine::ui::InputField> nome;
    engine::Ref<engine::ui::Label> nomeTextoInternacional;
    engine::Ref<engine::ui::TweenAlpha> tween;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::GameObject> fecha;
    bool internacional = false;
    engine::Ref<engine::GameObject> containerInput;
    engine::Ref<engine::GameObject> containerTexto;

    void OnEnable() override;
    void Close() override;
    engine::TweenHandle GetOpenAnimation() override;
    engine::TweenHandle GetCloseAnimation() override;
    void DisposePromptInstance() override;
    void OnPromptFinishedOpening() override;

    void Escolhe(int qualPersonagem);
    void EscolheNome();
    void Fecha();
    void Atualiza();
    void AtualizaFirstTime();
    void Inicia();

    // Longer than one character and not the default "voce" of a player who never chose one.
    static bool IsNameValid(std::string_view name);
    // What may be saved as a nickname: no control characters, at most kTamanhoNome code points.
    static std::string LimpaNome(std::string_view name);
    // A saved avatar number: 1 to 45, else the not-chosen picture.
    static int NumeroValido(int numero);
    static std::string Sprite(int numero);

  private:
    std::string NomeAleatorio() const;
};

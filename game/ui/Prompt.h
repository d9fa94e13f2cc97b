#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"

// The menu's one animated dialog frame: shows a content object of the scene under a title, grows to the asked
// height and, on close, collapses and gives the content back to its holder.
class Prompt : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    // The collapsed frame that every close returns to.
    static constexpr float kTopoFechado = 50.0f;
    static constexpr float kBaseFechada = -18.0f;
    static constexpr float kFundoFechado = 10.0f;

    static engine::Ref<Prompt> Instance;

    engine::Ref<engine::ui::TapArea> col;
    bool podeFechar = true;
    engine::Ref<engine::ui::TweenAlpha> lenteAlpha;
    engine::Ref<engine::ui::TweenPosition> topoPos;
    engine::Ref<engine::ui::TweenPosition> basePos;
    engine::Ref<engine::ui::TweenHeight> fundoAltura;
    engine::Ref<engine::Transform> colecaoPrompts;
    engine::Ref<engine::Transform> telaContainer;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> fechar;
    engine::Ref<engine::ui::Label> tituloTexto;
    float CloseButtonEnableDelay = 0.5f;
    engine::Ref<engine::Transform> qualPromptAberto;
    engine::Ref<engine::AudioSource> som;
    int32_t alturaAtual = 0;
    engine::ui::DelegateList AoAbrir;
    engine::ui::DelegateList AoIniciarFechar;
    engine::ui::DelegateList AoTerminarFechar;

    void Awake() override;
    void Start() override;
    // While the frame grows at the opening and folds at the close, its content is as tall as its box: it
    // stood whole over what came after the frame while the frame folded.
    void LateUpdate() override;

    bool aberto() const { return _aberto; }
    // Between Fechar and the end of its animation.
    bool fechando() const { return _fechando; }

    void Abrir(engine::Transform& qualPrompt, const std::string& titulo, int altura, bool temFechar);
    // Abrir, then a wait that lasts while the frame is open.
    std::shared_ptr<engine::CustomYieldInstruction> AbrirCoroutine(engine::Transform& qualPrompt,
                                                                   const std::string& titulo, int altura,
                                                                   bool temFechar);
    void Fechar();
    void FecharImediatamente();
    void MudaAltura(int altura);
    void Completa();

  private:
    engine::Coroutine LiberaFechar(float delay);

    bool _aberto = false;
    bool _abrindo = false;  // from Abrir until the box has its height
    bool _fechando = false;
    engine::CoroutineHandle _liberaFechar;
};

/*
 * Builds the credits dialog and registers the dialog templates that are loaded by name. Creditos
 * is handed over as a function that fills the root object it is given; the remaining templates
 * come from the two calls into the menu code.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/menu/MenuInicio.h"
#include "game/ui/PromptInstance.h"
#include "game/ui/PromptUI.h"

namespace game {

namespace {

// Base depth of the dialog: panel at 60, labels at 62, close button at 63, so text and button stay
// above the panel.
constexpr int kProfundidade = 60;

// The key goes to Localize, so no text is set here. The label is returned so that a caller can
// replace the free resizing, as the credits text does.
engine::ui::Label& Rotulo(engine::Transform& pai, const char* nome, engine::Vector3 pos, const char* chave,
                          int fonte) {
    auto& go = engine::GameObject::Create(nome, true, &pai);
    go.transform().setLocalPosition(pos);
    auto& l = go.AddComponent<engine::ui::Label>();
    l.setDepth(kProfundidade + 2);
    l.setFontSize(fonte);
    l.setOverflow(engine::ui::Overflow::ResizeFreely);
    go.AddComponent<engine::ui::Localize>().setKey(chave);
    return l;
}

// The credits: a panel with a title, a text and a close button.
void Creditos(engine::GameObject& root) {
    auto& dialogo = root.AddComponent<PromptInstance>();
    auto& painel = engine::GameObject::Create("Painel", true, &root.transform());
    auto& fundo = painel.AddComponent<engine::ui::Sprite>();
    fundo.setSpriteName("painel");
    fundo.setSize(1200, 900);
    fundo.setDepth(kProfundidade);
    // Title, text and button are children of the panel, so they follow it when it is animated.
    dialogo.m_objectToAnimate = &painel.transform();
    Rotulo(painel.transform(), "Titulo", {0, 360, 0}, "creditos", 64);
    auto& texto = Rotulo(painel.transform(), "Texto", {0, 0, 0}, "creditosTexto", 52);
    texto.setWidth(1050);
    texto.setOverflow(engine::ui::Overflow::ResizeHeight);

    auto& fechar = engine::GameObject::Create("Fechar", true, &painel.transform());
    fechar.transform().setLocalPosition({540, 390, 0});
    auto& s = fechar.AddComponent<engine::ui::Sprite>();
    s.setSpriteName("botao_fechar");
    s.setSize(100, 100);
    s.setDepth(kProfundidade + 3);
    fechar.AddComponent<engine::ui::TapArea>();
    // The handler keeps a Ref and tests it, so a click after the dialog is gone does nothing.
    fechar.AddComponent<engine::ui::Button>().onClick.Add([d = engine::Ref<PromptInstance>(&dialogo)] {
        if (auto* p = d.get()) p->Close();
    });
}

}  // namespace

void RegisterPrompts() {
    engine::Resources::Register(std::string(PromptUI::kPasta) + "Prompt-Creditos", Creditos);
    menu::RegistraPersonagens();
    menu::RegistraMapa();
}

}  // namespace game

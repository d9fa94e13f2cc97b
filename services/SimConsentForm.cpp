/*
 * Builds a dialog out of engine UI objects and passes the player's choice to a callback. Show
 * creates a root object that outlives scene loads, registers it in per-engine state and hangs a
 * veil, a panel, two texts and two buttons below it. Both buttons share one callback holder, so
 * the first tap empties it, destroys the root and then delivers the choice. IsOpen consults the
 * registered roots.
 */
#include "services/SimConsentForm.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"

namespace services {
namespace {

constexpr const char* kRoot = "ConsentForm";
// The platform's dialogs stand above every panel of the game.
constexpr int kPanelDepth = 1000;

engine::GameObject& Child(engine::Transform& parent, const char* name, engine::Vector3 at) {
    auto& go = engine::GameObject::Create(name, true, &parent);
    go.transform().setLocalPosition(at);
    return go;
}

engine::ui::Sprite& Face(engine::GameObject& go, const char* sprite, float w, float h, int depth) {
    auto& s = go.AddComponent<engine::ui::Sprite>();
    s.setSpriteName(sprite);
    s.setSize(w, h);
    s.setDepth(depth);
    return s;
}

engine::ui::Label& Text(engine::Transform& parent, const char* name, engine::Vector3 at, const char* key,
                        int fontSize, float width) {
    auto& l = Child(parent, name, at).AddComponent<engine::ui::Label>();
    l.setFontSize(fontSize);
    l.setWidth(width);
    // A width of 0 or less means no fixed width: the title and button captions grow freely, while
    // the question, 1120 wide, keeps its width and grows in height.
    l.setOverflow(width > 0 ? engine::ui::Overflow::ResizeHeight : engine::ui::Overflow::ResizeFreely);
    l.setDepth(10);
    l.gameObject().AddComponent<engine::ui::Localize>().setKey(key);
    return l;
}

// The forms shown by this engine, so that asking whether one is open (the bot does every frame) searches no
// scene. A form goes when it is answered (or its object is destroyed otherwise).
struct ShownForms {
    // Entries do not keep a form alive. A Ref whose object was destroyed tests false and stays in
    // the list until the next Show removes it.
    std::vector<engine::Ref<engine::GameObject>> roots;
};

// The answer runs once, whichever button is tapped first.
using Answer = std::shared_ptr<std::function<void(bool)>>;

void AnswerButton(engine::Transform& panel, const char* name, const char* sprite, engine::Vector3 at,
                  const char* key, bool granted, Answer answer, engine::GameObject& root) {
    auto& go = Child(panel, name, at);
    Face(go, sprite, 500, 150, 5);
    go.AddComponent<engine::ui::TapArea>();
    auto& button = go.AddComponent<engine::ui::Button>();
    Text(go.transform(), "Rotulo", {0, 6, 0}, key, 58, 0);
    button.onClick.Add([answer, granted, form = engine::Ref<engine::GameObject>(&root)] {
        if (!*answer) return;
        // The callback is moved out and the holder then cleared explicitly, because a moved-from
        // std::function has an unspecified state and the check above relies on it being empty.
        auto done = std::move(*answer);
        *answer = nullptr;
        // Destruction is requested before the callback runs, so it does not depend on what the
        // callback does or whether it throws.
        if (auto* f = form.get()) engine::GameObject::Destroy(*f);
        done(granted);
    });
}

}  // namespace

void SimConsentForm::Show(std::function<void(bool granted)> answer) {
    // One holder for both buttons: with a copy of the callback in each, accepting and then
    // refusing could both answer.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto& root = engine::GameObject::Create(kRoot);
    engine::GameObject::DontDestroyOnLoad(root);
    auto& shown = engine::EngineState<ShownForms>::Get().roots;
    // Drops forms destroyed since the last Show, so the list does not grow with every form shown.
    std::erase_if(shown, [](const auto& form) { return !form; });
    shown.emplace_back(root);
    root.AddComponent<engine::ui::Root>();
    root.AddComponent<engine::ui::Panel>().setDepth(kPanelDepth);

    auto& veil = Child(root.transform(), "Veu", {});
    // Depths inside the form are veil 0, panel 1, button faces 5 and labels 10. The veil is black
    // at 75% opacity.
    Face(veil, "lente", engine::ui::Root::kVirtualWidth, 4000, 0).setColor(engine::Color(0, 0, 0, 0.75f));
    veil.AddComponent<engine::ui::TapArea>();  // taps outside the form go nowhere

    auto& panel = Child(root.transform(), "Painel", {0, 0, 0});
    Face(panel, "painel", 1300, 1250, 1);
    Text(panel.transform(), "Titulo", {0, 500, 0}, "consentimentoTitulo", 66, 0);
    Text(panel.transform(), "Texto", {0, 170, 0}, "consentimentoTexto", 52, 1120);
    AnswerButton(panel.transform(), "Aceitar", "botao", {0, -250, 0}, "consentimentoAceitar", true, shared,
                 root);
    AnswerButton(panel.transform(), "Recusar", "botao_secundario", {0, -450, 0}, "consentimentoRecusar",
                 false, shared, root);
}

bool SimConsentForm::IsOpen() {
    auto* shown = engine::EngineState<ShownForms>::Find();
    if (!shown) return false;
    // A form counts only while its object exists and is active in the hierarchy.
    for (const auto& form : shown->roots)
        if (auto* go = form.get(); go && go->activeInHierarchy()) return true;
    return false;
}

}  // namespace services

/*
 * Instantiates a card's template and then walks card and copy in parallel, carrying over the state
 * that changed since the card was built.
 */
#include "game/liveops/ModeloDeCartao.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Widget.h"

namespace {

// The copy is built by the same template as the card, so the two trees match child for child.
void CopiaEstado(const engine::Transform& de, engine::Transform& para) {
    // Runs for the root and, by recursion, for each paired child; a component is copied only when
    // both objects have it.
    para.setLocalPosition(de.localPosition());
    para.setLocalScale(de.localScale());
    const auto& go = de.gameObject();
    auto& copia = para.gameObject();
    if (const auto* w = go.GetComponent<engine::ui::Widget>()) {
        if (auto* c = copia.GetComponent<engine::ui::Widget>()) {
            c->setSize(w->width(), w->height());
            c->setColor(w->color());
        }
    }
    if (const auto* s = go.GetComponent<engine::ui::Sprite>())
        if (auto* c = copia.GetComponent<engine::ui::Sprite>()) c->setSpriteName(s->spriteName());
    if (const auto* l = go.GetComponent<engine::ui::Label>())
        if (auto* c = copia.GetComponent<engine::ui::Label>()) c->setText(l->text());
    if (const auto* t = go.GetComponent<engine::ui::TapArea>())
        if (auto* c = copia.GetComponent<engine::ui::TapArea>()) c->setEnabled(t->enabled());
    // The shorter child list sets the limit: with 5 children against 3, the first three are paired
    // by index.
    const int n = std::min(de.childCount(), para.childCount());
    for (int i = 0; i < n; ++i) {
        auto* a = de.GetChild(i);
        auto* b = para.GetChild(i);
        // The object's own flag is copied, so a child keeps it even under a hidden parent.
        b->gameObject().SetActive(a->gameObject().activeSelf());
        CopiaEstado(*a, *b);
    }
}

}  // namespace

engine::GameObject* ModeloDeCartao::Copia(const engine::GameObject& card, engine::Transform& parent) {
    const auto* modelo = card.GetComponent<ModeloDeCartao>();
    // A card without this component and a path that loads nothing end alike: logged, with nullptr
    // returned.
    const engine::Template* t = modelo ? engine::Resources::Load(modelo->modelo) : nullptr;
    if (!t) {
        engine::Log::Error("MODELODECARTAO: " + card.name() + " SEM MODELO");
        return nullptr;
    }
    auto& copia = t->Instantiate(&parent, false);
    CopiaEstado(card.transform(), copia.transform());
    // The root is shown whatever the card's own flag, which CopiaEstado does not copy.
    copia.SetActive(true);
    return &copia;
}

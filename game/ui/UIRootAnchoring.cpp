/*
 * Ties chosen sides of a widget to the interface root in two steps. Awake finds the root and swaps
 * the targets of the selected anchors; Start then has the widget update its anchors from them.
 */
#include "game/ui/UIRootAnchoring.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace {
// The side keeps its editor-set point and offset; only its target changes.
void Retarget(engine::ui::WidgetAnchor& anchor, engine::Transform* target) {
    anchor.Set(target, anchor.relative, anchor.absolute);
}
}  // namespace

void UIRootAnchoring::Awake() {
    _uIWidget = GetComponent<engine::ui::Widget>();
    engine::ui::Root* root = nullptr;
    if (auto* t = engine::ui::UiSystem::FindUiRoot(transform()))
        root = t->gameObject().GetComponent<engine::ui::Root>();
    // If the search yields no Root component, the first root is used; with neither, the anchors
    // stay as they were.
    if (!root) root = engine::ui::Root::first();
    _uIRoot = root;
    auto* widget = _uIWidget.get();
    if (!widget || !root) return;
    engine::Transform* target = &root->transform();
    if (_anchorLeft) Retarget(widget->leftAnchor, target);
    if (_anchorRight) Retarget(widget->rightAnchor, target);
    if (_anchorBottom) Retarget(widget->bottomAnchor, target);
    if (_anchorTop) Retarget(widget->topAnchor, target);
}

void UIRootAnchoring::Start() {
    if (auto* widget = _uIWidget.get()) widget->UpdateAnchors();
}

/*
 * Shifts a widget's vertical anchors by a margin, from OnEnable or from Start as the onEnable flag
 * chooses.
 */
#include "game/ui/SafeZone.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"
#include "game/ui/MargemSegura.h"

void SafeZone::OnEnable() {
    if (onEnable) Ajusta();
}

void SafeZone::Start() {
    if (!onEnable) Ajusta();
}

void SafeZone::Ajusta() {
    if (feito) return;
    if (!widget) widget = GetComponent<engine::ui::Widget>();
    auto* w = widget.get();
    if (!w) return;
    // Set only once a widget is found, so a failed attempt can be repeated. The margin is added to
    // the current anchors, so a second pass would shift them twice.
    feito = true;
    const int margem = MargemSegura::Topo();
    resto = static_cast<float>(margem);
    if (topo) {
        w->bottomAnchor.absolute -= static_cast<float>(margem);
        if (duplo) w->topAnchor.absolute -= static_cast<float>(margem);
    } else if (baixo) {
        w->topAnchor.absolute += static_cast<float>(margem);
        if (duplo) w->bottomAnchor.absolute += static_cast<float>(margem);
    }
    w->UpdateAnchors();
}

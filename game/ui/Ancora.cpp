/*
 * Shifts a widget's top and bottom anchor offsets by the safe margin. Awake applies the shift;
 * with onStart set, Start undoes it and applies it again. Ajusta records the values before and
 * after, which Desfaz needs to restore them.
 */
#include "game/ui/Ancora.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"
#include "game/ui/MargemSegura.h"

void Ancora::Awake() {
    Ajusta();
}

void Ancora::Start() {
    if (!onStart) return;
    Desfaz();
    Ajusta();
}

void Ancora::Desfaz() {
    auto* w = widget.get();
    if (!w || !ajustado_) return;
    // Offsets the scene changed since are kept as they are.
    if (w->topAnchor.absolute == topoDepois_ && w->bottomAnchor.absolute == baixoDepois_) {
        w->topAnchor.absolute = topoAntes_;
        w->bottomAnchor.absolute = baixoAntes_;
    }
    ajustado_ = false;
}

void Ancora::Ajusta() {
    if (!widget) widget = GetComponent<engine::ui::Widget>();
    auto* w = widget.get();
    if (!w || (!topo && !baixo)) return;
    topoAntes_ = w->topAnchor.absolute;
    baixoAntes_ = w->bottomAnchor.absolute;
    // topo wins if both flags are set. An offset of -20 with a margin of 44 puts both anchors at
    // -64.
    if (topo) {
        resto = static_cast<float>(MargemSegura::Topo());
        w->topAnchor.absolute -= resto;
        w->bottomAnchor.absolute = w->topAnchor.absolute;
    } else {
        resto = static_cast<float>(MargemSegura::Baixo());
        w->bottomAnchor.absolute += resto;
        w->topAnchor.absolute = w->bottomAnchor.absolute;
    }
    topoDepois_ = w->topAnchor.absolute;
    baixoDepois_ = w->bottomAnchor.absolute;
    ajustado_ = true;
    w->UpdateAnchors();
}

/*
 * Applies one value to the stored flag, the tap area and the listed widgets; writing _interactable
 * directly would change only the flag.
 */
#include "game/ui/UIButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Widget.h"

void UIButtonHandler::setInteractable(bool value) {
    _interactable = value;
    if (auto* area = _buttonCollider.get()) area->setEnabled(value);
    for (const auto& ref : _widgetsToFade) {
        if (auto* widget = ref.get()) widget->setAlpha(value ? 1.0f : kAlphaDesligado);
    }
}

/*
 * Drives the name colour, selected text and frame from one flag, skipping references that are not
 * set.
 */
#include "game/garage/CarSelectionGarage.h"

void CarSelectionGarage::SetSelected(bool selected) {
    if (auto* l = _carNameLabel.get()) l->setColor(selected ? _selectedNameColor : _unselectedNameColor);
    if (auto* t = _selectedText.get()) t->SetActive(selected);
    if (auto* s = _selectionActiveObject.get()) s->SetActive(selected);
}

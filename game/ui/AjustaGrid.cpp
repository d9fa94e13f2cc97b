/*
 * Gives the cells of the grid beside it the layout's width on creation.
 */
#include "game/ui/AjustaGrid.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Grid.h"
#include "game/ui/AjustaFundo.h"

void AjustaGrid::Awake() {
    if (auto* grid = GetComponent<engine::ui::Grid>()) grid->cellWidth = AjustaFundo::kLargura;
}

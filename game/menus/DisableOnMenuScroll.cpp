/*
 * Switches its own object on or off as the menu pager scrolls. Start takes the grid's transform,
 * hooks the panel's clip movement and refreshes once, so the state is right before the first
 * scroll; OnDestroy unhooks from that same panel.
 */
#include "game/menus/DisableOnMenuScroll.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"

void DisableOnMenuScroll::Start() {
    if (auto* g = Grid.get()) gridTransform_ = &g->transform();
    if (auto* p = Panel.get()) {
        hooked_ = p;
        // Bound to this component: the hook keeps working while its object is switched off.
        hook_ = p->onClipMove.Add(engine::ui::EventDelegate::Bind(
            engine::Ref<DisableOnMenuScroll>(this),
            static_cast<void (DisableOnMenuScroll::*)()>(&DisableOnMenuScroll::Refresh)));
    }
    Refresh();
}

void DisableOnMenuScroll::OnDestroy() {
    if (auto* p = hooked_.get()) p->onClipMove.Remove(hook_);
}

void DisableOnMenuScroll::Refresh() {
    Refresh(Panel.get());
}

// Screen indexes start at 0. With five screens of width 1000 the middle one is 2, so an offset of
// 500 gives 2.5 and keeps screens 2 and 3 active.
float DisableOnMenuScroll::Posicao(const engine::ui::Panel& panel, float larguraCelula, int filhos) {
    if (larguraCelula == 0.0f) return float(filhos / 2);
    return panel.clipOffset().x / larguraCelula + float(filhos / 2);
}

void DisableOnMenuScroll::Refresh(engine::ui::Panel* panel) {
    auto* grid = Grid.get();
    auto* t = gridTransform_.get();
    if (!panel || !grid || !t) return;
    const float posicao = Posicao(*panel, grid->cellWidth, int(t->childCount()));
    const bool ativo = Visivel(GridIndex, posicao);
    if (gameObject().activeSelf() != ativo) gameObject().SetActive(ativo);
}

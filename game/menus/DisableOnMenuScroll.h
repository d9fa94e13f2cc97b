#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"

// On heavy content of a pager screen: active only while its screen is less than one screen width from the
// view, so that the screens far off cost nothing.
class DisableOnMenuScroll : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Panel> Panel;
    engine::Ref<engine::ui::Grid> Grid;
    int GridIndex = 0;

    void Start() override;
    void OnDestroy() override;

    void Refresh();
    void Refresh(engine::ui::Panel* panel);
    // Where the view is, in screens along the grid (the grid's middle screen is at childCount / 2).
    static float Posicao(const engine::ui::Panel& panel, float larguraCelula, int filhos);
    static bool Visivel(int gridIndex, float posicao) {
        return gridIndex - 1 < posicao && posicao < gridIndex + 1;
    }

  private:
    engine::Ref<engine::Transform> gridTransform_;
    engine::Ref<engine::ui::Panel> hooked_;
    engine::ui::DelegateList::Id hook_ = 0;
};

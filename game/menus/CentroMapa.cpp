/*
 * Springs the enclosing scroll view, on each enable, until this object sits at the centre of the
 * visible area.
 */
#include "game/menus/CentroMapa.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"

void CentroMapa::OnEnable() {
    Centraliza();
}

void CentroMapa::Centraliza() {
    auto* sv = GetComponentInParent<engine::ui::ScrollView>();
    auto* panel = sv ? sv->panel() : nullptr;
    if (!panel) return;
    engine::Transform& pt = panel->transform();
    // Both points are taken in the panel's own space, so their difference is how far off centre
    // this object is.
    engine::Vector3 offset =
        pt.InverseTransformPoint(transform().position()) - pt.InverseTransformPoint(panel->worldClipCenter());
    if (!sv->canMoveHorizontally()) offset.x = 0.0f;
    if (!sv->canMoveVertically()) offset.y = 0.0f;
    const engine::Vector3 s = pt.localScale();
    // Leftover momentum from a drag would work against the spring.
    sv->setCurrentMomentum(engine::Vector3::zero);
    // The offset is in panel units but localPosition is in the parent's, hence the scale: 200 off
    // at scale 0.5 moves the panel by 100.
    engine::ui::SpringPanel::Begin(panel->gameObject(),
                                   pt.localPosition() - engine::Vector3(offset.x * s.x, offset.y * s.y, 0.0f),
                                   springStrength);
}

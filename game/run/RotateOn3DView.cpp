/*
 * Follows the car's view changes through a subscription held while the object is enabled.
 */
#include "game/run/RotateOn3DView.h"

#include "engine/core/Transform.h"
#include "game/car/MoveCarro.h"

void RotateOn3DView::OnEnable() {
    auto* c = MoveCarro::Instance.get();
    if (!c) return;
    engine::Ref<RotateOn3DView> self = this;
    inscricao_ = c->On3DViewChanged.Subscribe([self](bool is3D) {
        if (auto* r = self.get()) r->UpdateRotation(is3D);
    });
    // Applied at once, because a view change made while this was disabled sent no notice here.
    UpdateRotation(c->vendo3D());
}

void RotateOn3DView::OnDisable() {
    if (auto* c = MoveCarro::Instance.get()) c->On3DViewChanged.Unsubscribe(inscricao_);
    inscricao_ = {};
}

void RotateOn3DView::UpdateRotation(bool is3D) {
    transform().setLocalEulerAngles(is3D ? RotationOnView3D : RotationOnView2D);
}

/*
 * Animates a dialog's scale over its life: OnEnable grows it from zero, Close shrinks it and then
 * destroys its object. Derived dialogs can replace either animation, and with an empty close
 * handle the disposal happens at once.
 */
#include "game/ui/PromptInstance.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

void PromptInstance::OnEnable() {
    PlayOpeningAnimation();
}

void PromptInstance::OnDestroy() {
    _openCloseTween.Kill();
}

engine::Transform& PromptInstance::ObjectToAnimate() const {
    if (auto* t = m_objectToAnimate.get()) return *t;
    return transform();
}

void PromptInstance::PlayOpeningAnimation() {
    _openCloseTween = GetOpenAnimation();
    if (!_openCloseTween) return;
    // The callback holds a Ref and checks it, because the dialog may be gone when the tween
    // completes.
    _openCloseTween.OnComplete([self = engine::Ref<PromptInstance>(this)] {
        if (auto* s = self.get()) s->OnPromptFinishedOpening();
    });
}

engine::TweenHandle PromptInstance::GetOpenAnimation() {
    auto& alvo = ObjectToAnimate();
    alvo.setLocalScale(engine::Vector3::zero);
    return engine::Tweens::Scale(alvo, 1.0f, _openCloseTweenTime).SetEase(engine::Ease::OutBack);
}

engine::TweenHandle PromptInstance::GetCloseAnimation() {
    return engine::Tweens::Scale(ObjectToAnimate(), 0.0f, _openCloseTweenTime).SetEase(engine::Ease::InBack);
}

void PromptInstance::DisposePromptInstance() {
    engine::GameObject::Destroy(gameObject());
}

void PromptInstance::Close() {
    // A second Close during the shrink would raise OnCloseEvent and start the animation again.
    if (IsClosing()) return;
    IsClosing(true);
    // Stops an unfinished opening tween, which would otherwise pull the same scale the other way.
    _openCloseTween.Kill();
    if (auto fechamento = GetCloseAnimation()) {
        fechamento.OnComplete([self = engine::Ref<PromptInstance>(this)] {
            if (auto* s = self.get()) s->DisposePromptInstance();
        });
    } else {
        DisposePromptInstance();
    }
    // Raised when closing starts, not when the object is destroyed, so listeners drop the dialog
    // while it is still shrinking.
    OnCloseEvent.Invoke(*this);
}

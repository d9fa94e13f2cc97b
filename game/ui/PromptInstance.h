#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/Evento.h"

// Base of every dialog of the stack: scales up when it appears, and on Close scales down and destroys itself.
class PromptInstance : public engine::Behaviour {
  public:
    static constexpr float _openCloseTweenTime = 0.3f;

    Evento<PromptInstance&> OnCloseEvent;
    bool m_isFullscreen = false;
    engine::Ref<engine::Transform> m_objectToAnimate;

    virtual bool IsClosing() const { return m_isClosing; }
    virtual void IsClosing(bool value) { m_isClosing = value; }
    void OnEnable() override;
    void OnDisable() override {}
    void OnDestroy() override;
    virtual void Close();
    // An empty handle means no animation.
    virtual engine::TweenHandle GetOpenAnimation();
    virtual engine::TweenHandle GetCloseAnimation();
    virtual void DisposePromptInstance();
    virtual void OnPromptFinishedOpening() {}

    engine::Transform& ObjectToAnimate() const;
    void PlayOpeningAnimation();

  protected:
    bool m_isClosing = false;
    engine::TweenHandle _openCloseTween;
};

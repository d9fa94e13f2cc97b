#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {
class ScrollView;
}

// On a draggable item of a vertical list inside the horizontal main pager: a gesture belongs to the view
// that took its first clearly horizontal or vertical movement, until release.
//
// The toolkit's event system also hands every press and drag of an item to the nearest scroll view above
// it (normally `scrollView`). The router leaves that view to the event system for events that come from it,
// so no view moves twice for one event; but while the event system does so, a horizontal gesture still
// moves the inner view by its vertical part (the toolkit offers no way to claim the routing).
class UIDragScrollViewQuorvin : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    engine::Ref<engine::ui::ScrollView> scrollView;
    engine::Ref<engine::ui::ScrollView> scrollViewPrincipal;
    // The older name of scrollView, moved there on activation.
    engine::Ref<engine::ui::ScrollView> draggablePanel;
    engine::Ref<engine::Transform> mTrans;
    engine::Ref<engine::ui::ScrollView> mScroll;
    bool mAutoFind = false;
    bool mStarted = false;
    bool pressionadoHorizontal = false;
    bool pressionadoVertical = false;
    bool mPressed = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void FindScrollView();
    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);
    // The toolkit has no wheel; a wheel source would call this (nothing moves until the scroll view can
    // take wheel input).
    void OnScroll(float delta);
    void OnPan(engine::Vector2 delta);

    void OnPointerPress(bool pressed) override;
    void OnPointerDrag(engine::Vector2 delta) override;

  private:
    // True while the event system is delivering to this item and will also deliver to `view` itself.
    bool EventSystemDelivers(const engine::ui::ScrollView* view) const;
    void Forward(engine::ui::ScrollView* view, bool pressed) const;

    bool fromEventSystem_ = false;
};

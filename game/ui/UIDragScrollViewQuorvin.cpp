/*
 * Routes an item's presses and drags to an inner scroll view and a main one. A press goes to both,
 * then the first clearly directional drag sets a flag that holds the other view still until
 * release. Calls arriving through OnPointerPress and OnPointerDrag are marked, so a view the event
 * system serves itself is skipped. FindScrollView ties scrollView to the nearest parent view, and
 * mScroll remembers the view last settled on.
 */
#include "game/ui/UIDragScrollViewQuorvin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/ConteudoCircular.h"

void UIDragScrollViewQuorvin::OnEnable() {
    mTrans = &transform();
    if (!scrollView && draggablePanel) {
        scrollView = draggablePanel;
        draggablePanel.reset();
    }
    // Before Start the search is left to Start. Later activations repeat it when mAutoFind is on
    // or OnDisable has emptied mScroll.
    if (mStarted && (mAutoFind || !mScroll)) FindScrollView();
}

void UIDragScrollViewQuorvin::Start() {
    mStarted = true;
    FindScrollView();
}

void UIDragScrollViewQuorvin::FindScrollView() {
    auto* found = GetComponentInParent<engine::ui::ScrollView>();
    // A view assigned by hand that is not the parent's is kept while mAutoFind is off.
    if (!scrollView || (mAutoFind && scrollView.get() != found)) {
        scrollView = found;
        mAutoFind = true;
    } else if (scrollView.get() == found) {
        mAutoFind = true;
    }
    mScroll = scrollView;
}

bool UIDragScrollViewQuorvin::EventSystemDelivers(const engine::ui::ScrollView* view) const {
    if (!fromEventSystem_ || !view) return false;
    return GetComponentInParent<engine::ui::ScrollView>() == view;
}

void UIDragScrollViewQuorvin::Forward(engine::ui::ScrollView* view, bool pressed) const {
    if (!view || !isActiveAndEnabled() || EventSystemDelivers(view)) return;
    view->Press(pressed);
}

void UIDragScrollViewQuorvin::OnPress(bool pressed) {
    mPressed = pressed;
    // A difference means scrollView was reassigned since the last search. Turning mAutoFind off
    // keeps FindScrollView from replacing that choice.
    if (mAutoFind && mScroll != scrollView) {
        mScroll = scrollView;
        mAutoFind = false;
    }
    Forward(scrollView.get(), pressed);
    Forward(scrollViewPrincipal.get(), pressed);
    if (!pressed) {
        pressionadoHorizontal = false;
        pressionadoVertical = false;
    }
}

void UIDragScrollViewQuorvin::OnDrag(engine::Vector2 delta) {
    const float dx = std::fabs(delta.x);
    const float dy = std::fabs(delta.y);
    // Equal movement on both axes moves neither view and sets no flag. After a first drag of (3,
    // -8) the gesture is vertical, and a later (9, 2) moves nothing here.
    if (dx > dy && !pressionadoVertical && scrollViewPrincipal) {
        if (!EventSystemDelivers(scrollViewPrincipal.get())) scrollViewPrincipal->Drag(delta);
        // Set even when the event system does the moving, so the gesture is claimed either way.
        pressionadoHorizontal = true;
    } else if (dx < dy && !pressionadoHorizontal && scrollView) {
        if (!EventSystemDelivers(scrollView.get())) scrollView->Drag(delta);
        pressionadoVertical = true;
    }
}

void UIDragScrollViewQuorvin::OnScroll(float /*delta*/) {}

void UIDragScrollViewQuorvin::OnPan(engine::Vector2 delta) {
    if (auto* view = scrollView.get()) view->Drag(delta);
}

void UIDragScrollViewQuorvin::OnPointerPress(bool pressed) {
    // Marked only during this call, so direct calls to OnPress and OnDrag are not filtered.
    fromEventSystem_ = true;
    OnPress(pressed);
    fromEventSystem_ = false;
}

void UIDragScrollViewQuorvin::OnPointerDrag(engine::Vector2 delta) {
    fromEventSystem_ = true;
    OnDrag(delta);
    fromEventSystem_ = false;
}

void UIDragScrollViewQuorvin::OnDisable() {
    auto* view = mScroll.get();
    if (!mPressed || !view) return;
    if (view->GetComponentInChildren<ConteudoCircular>(true) != nullptr) return;
    // Ends a press still held when the item goes away. Emptying mScroll makes the next activation
    // search again.
    view->Press(false);
    mScroll.reset();
}

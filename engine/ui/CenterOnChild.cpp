/*
 * Picks the child nearest to the centre of a scroll view's clip area and springs the panel until
 * it sits there. While enabled it listens for the end of a drag, which leads through Recenter to
 * CenterOn; CenterOn can also be called directly. The centred object is remembered so that the
 * next drag can turn a page relative to it.
 */
#include "engine/ui/CenterOnChild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"

namespace engine::ui {

void CenterOnChild::OnEnable() {
    ScrollView* sv = GetComponentInParent<ScrollView>();
    scrollView_ = Ref<ScrollView>(sv);
    if (!sv) return;
    sv->centerOnChild = Ref<CenterOnChild>(this);
    dragFinishedId_ =
        sv->onDragFinished.Add(EventDelegate::Bind(Ref<CenterOnChild>(this), &CenterOnChild::OnDragFinished));
}

void CenterOnChild::OnDisable() {
    if (ScrollView* sv = scrollView_.get()) {
        sv->onDragFinished.Remove(dragFinishedId_);
        // Another CenterOnChild may have registered since, and its entry must stay.
        if (sv->centerOnChild.get() == this) sv->centerOnChild.reset();
    }
    dragFinishedId_ = 0;
}

ScrollView* CenterOnChild::scrollView() const {
    // The cached reference is empty before OnEnable has found a view, so the parents are searched
    // instead.
    if (ScrollView* sv = scrollView_.get()) return sv;
    return GetComponentInParent<ScrollView>(true);
}

void CenterOnChild::OnDragFinished() {
    if (isActiveAndEnabled()) Recenter();
}

void CenterOnChild::Recenter() {
    ScrollView* sv = scrollView();
    Panel* panel = sv ? sv->panel() : nullptr;
    if (!panel) return;
    const Vector3 center = panel->worldClipCenter();
    const bool horizontal = sv->canMoveHorizontally(), vertical = sv->canMoveVertically();

    Transform* closest = nullptr;
    int closestIndex = -1, currentIndex = -1, count = 0;
    float best = Mathf::Infinity;
    const auto& children = transform().children();
    for (Transform* child : children) {
        if (!child->gameObject().activeInHierarchy()) continue;
        Vector3 d = child->position() - center;
        // Distance counts only along axes that can scroll; an offset the panel cannot remove must
        // not affect the choice.
        if (!horizontal) d.x = 0.0f;
        if (!vertical) d.y = 0.0f;
        d.z = 0.0f;
        // Indices count active children only, and the paging loop below must skip the same ones
        // for them to agree.
        if (&child->gameObject() == centered_.get()) currentIndex = count;
        if (d.sqrMagnitude() < best) {
            best = d.sqrMagnitude();
            closest = child;
            closestIndex = count;
        }
        ++count;
    }
    if (!closest) return;

    // A long drag that still leaves the same child nearest turns the page.
    if (nextPageThreshold > 0.0f && currentIndex >= 0 && closestIndex == currentIndex) {
        const Vector2 drag = sv->dragTotal();
        int page = currentIndex;
        // Dragging right or down goes back a page. With three children, index 1 centred and a
        // threshold of 50, a drag.x of -80 selects index 2; from index 2 it would give 3, which
        // the range check rejects. A view that scrolls both ways does not page.
        if (horizontal && !vertical) {
            if (drag.x > nextPageThreshold) page = currentIndex - 1;
            if (drag.x < -nextPageThreshold) page = currentIndex + 1;
        } else if (vertical && !horizontal) {
            if (drag.y > nextPageThreshold) page = currentIndex + 1;
            if (drag.y < -nextPageThreshold) page = currentIndex - 1;
        }
        if (page != currentIndex && page >= 0 && page < count) {
            int i = 0;
            for (Transform* child : children) {
                if (!child->gameObject().activeInHierarchy()) continue;
                if (i++ == page) {
                    closest = child;
                    break;
                }
            }
        }
    }
    CenterOn(closest);
}

void CenterOnChild::CenterOn(Transform* target) {
    if (target) CenterOn(target, target->position());
}

void CenterOnChild::CenterOn(Transform* target, Vector3 worldPoint) {
    ScrollView* sv = scrollView();
    Panel* panel = sv ? sv->panel() : nullptr;
    if (!panel || !target) return;
    // Bounds the recursion when onCenter handlers call CenterOn again.
    if (nesting_ >= kMaxNesting) {
        Log::Error("CenterOnChild on '" + name() + "': centring nested too deeply from onCenter; ignored");
        return;
    }
    Transform& pt = panel->transform();
    Vector3 offset =
        pt.InverseTransformPoint(worldPoint) - pt.InverseTransformPoint(panel->worldClipCenter());
    if (!sv->canMoveHorizontally()) offset.x = 0.0f;
    if (!sv->canMoveVertically()) offset.y = 0.0f;
    const Vector3 s = pt.localScale();
    // The offset is in the panel's own space but localPosition is in its parent's, hence the
    // scale: an offset of 30 at scale 2 moves the panel by 60.
    const Vector3 move(offset.x * s.x, offset.y * s.y, 0.0f);

    // Everything the centring needs is set before onCenter runs, so a nested centring from it replaces this
    // one cleanly.
    GameObject* object = &target->gameObject();
    centered_ = Ref<GameObject>(object);
    sv->setCurrentMomentum(Vector3::zero);
    SpringPanel& spring = SpringPanel::Begin(panel->gameObject(), pt.localPosition() - move, springStrength);
    spring.onFinished.Add(EventDelegate::Bind(Ref<CenterOnChild>(this), &CenterOnChild::OnSpringFinished));

    if (onCenter) {
        auto callback = onCenter;       // the handler may replace onCenter
        Ref<CenterOnChild> self(this);  // or destroy this component
        ++nesting_;
        SafeCall("CenterOnChild.onCenter", [&] { callback(object); });
        // If the handler destroyed this component, nesting_ no longer exists to be decremented.
        if (self) --nesting_;
    }
}

void CenterOnChild::OnSpringFinished() {
    onFinished.Execute();
}

}  // namespace engine::ui

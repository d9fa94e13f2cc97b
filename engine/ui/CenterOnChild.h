#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/DelegateList.h"

namespace engine::ui {

class ScrollView;

// Springs the scroll view above it so that one of this object's children sits at the centre of the
// panel's region: the nearest one when a drag is released, or the one given to CenterOn.
//
// onCenter runs synchronously, inside the call that starts a centring (the drag release or CenterOn), after
// the new target and spring are set; it may start another centring itself (the nested one wins, and
// nothing of the outer call runs after it). onFinished runs when the spring settles on the last target.
// Disabled, it no longer centres on release; CenterOn still works.
class CenterOnChild : public Behaviour {
  public:
    static constexpr float kDefaultSpringStrength = 8.0f;
    // Deeper nesting of centrings from onCenter is refused with an error (a handler that always recentres).
    static constexpr int kMaxNesting = 8;

    float springStrength = kDefaultSpringStrength;
    // With a drag longer than this (virtual units) that leaves the same child nearest, the next or
    // previous child is centred instead. 0 is off.
    float nextPageThreshold = 0.0f;
    std::function<void(GameObject*)> onCenter;
    DelegateList onFinished;

    void OnEnable() override;
    void OnDisable() override;

    GameObject* centeredObject() const { return centered_.get(); }
    ScrollView* scrollView() const;

    // Centres the child nearest to the panel's centre.
    void Recenter();
    void CenterOn(Transform* target);
    // Centres on `target` with `worldPoint` (a point of the target's, such as the centre of its widgets) at
    // the panel's centre.
    void CenterOn(Transform* target, Vector3 worldPoint);

  private:
    void OnDragFinished();
    void OnSpringFinished();

    Ref<ScrollView> scrollView_;
    DelegateList::Id dragFinishedId_ = 0;
    Ref<GameObject> centered_;
    int nesting_ = 0;
};

}  // namespace engine::ui

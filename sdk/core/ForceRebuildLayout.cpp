/*
 * Runs the layout components of an object, and optionally of its descendants, at the end of a
 * frame. Enabling, starting or a direct call leads to ForceRebuild, which keeps a single
 * coroutine; that waits for the frame's end and calls RebuildNow. Disabling cancels a pending
 * rebuild.
 */
#include "sdk/core/ForceRebuildLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "sdk/core/ILayoutRebuildable.h"

namespace Zendrel::Core {

namespace {

void RebuildObject(engine::GameObject& object) {
    if (!object.GetComponent<engine::ui::RectTransform>()) return;
    for (auto* layout : object.GetComponents<ILayoutRebuildable>())
        layout->RebuildLayout();
}

}  // namespace

void ForceRebuildLayout::OnEnable() {
    if (_execute == Execute::OnEnable || _execute == Execute::EveryFrame) ForceRebuild();
}

void ForceRebuildLayout::Start() {
    if (_execute == Execute::OnStart) ForceRebuild();
}

void ForceRebuildLayout::OnDisable() {
    StopForceRebuildCoroutine();
}

void ForceRebuildLayout::ForceRebuild() {
    // Without this, each call would add a routine, and in EveryFrame mode the earlier loops would
    // go on beside the new one.
    StopForceRebuildCoroutine();
    _forceRebuildLayoutCoroutine = StartCoroutine(ForceRebuildRoutine());
}

void ForceRebuildLayout::StopForceRebuildCoroutine() {
    if (_forceRebuildLayoutCoroutine) StopCoroutine(_forceRebuildLayoutCoroutine);
    _forceRebuildLayoutCoroutine = {};
}

void ForceRebuildLayout::RebuildNow() {
    if (_includeChildren) {
        engine::detail::VisitHierarchy(gameObject(), false, [](engine::GameObject& object) {
            RebuildObject(object);
            return true;
        });
    } else {
        RebuildObject(gameObject());
    }
    engine::ui::UiSystem::BumpRects();
}

engine::Coroutine ForceRebuildLayout::ForceRebuildRoutine() {
    // The mode is read again after each rebuild, so leaving EveryFrame ends the loop.
    do {
        co_await engine::WaitForEndOfFrame{};
        RebuildNow();
    } while (_execute == Execute::EveryFrame);
}

}  // namespace Zendrel::Core

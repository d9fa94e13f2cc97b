/*
 * Gives a raycast target a tap area on waking, unless the object already has one.
 */
#include "sdk/core/EmptyGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TapArea.h"

namespace Zendrel::Core {

void EmptyGraphic::Awake() {
    if (raycastTarget && !GetComponent<engine::ui::TapArea>())
        gameObject().AddComponent<engine::ui::TapArea>();
}

}  // namespace Zendrel::Core

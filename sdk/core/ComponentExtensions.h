#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/core/Component.h"

namespace Zendrel::Core {

class ComponentExtensions {
  public:
    // The engine's own token of the component, cancelled when it is destroyed.
    static engine::CancellationToken GetOnDestroyCancellationToken(engine::Component& component) {
        return component.destroyCancellationToken();
    }
};

}  // namespace Zendrel::Core

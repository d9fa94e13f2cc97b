#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Behaviour.h"

namespace Zendrel::Core {

// A token for work that must end with a panel: cancelled when the component is destroyed.
class OnDestroyCancellationToken : public engine::Behaviour {
  public:
    engine::CancellationToken CancellationToken() const { return _cancellationTokenSource.Token(); }

    void OnDestroy() override;

  private:
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace Zendrel::Core

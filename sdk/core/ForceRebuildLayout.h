#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace Zendrel::Core {

// Rebuilds the layout of a panel at the end of a frame: panels whose content changes size in the same
// frame (texts set from code) would otherwise show one frame laid out with the old sizes.
class ForceRebuildLayout : public engine::Behaviour {
  public:
    enum class Execute { OnEnable = 0, OnStart = 1, EveryFrame = 2, OnDemand = 3 };

    Execute _execute = Execute::OnEnable;
    // Every rectangle below the object, itself included, rather than only its own.
    bool _includeChildren = true;
    engine::CoroutineHandle _forceRebuildLayoutCoroutine;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Restarts the routine: several calls in one frame give one rebuild at its end.
    void ForceRebuild();
    void StopForceRebuildCoroutine();

    // The rebuild itself, at once: every active rect transform of the object (and of its descendants with
    // _includeChildren), the object first, then in hierarchy order.
    void RebuildNow();

  private:
    engine::Coroutine ForceRebuildRoutine();
};

}  // namespace Zendrel::Core

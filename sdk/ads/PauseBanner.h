#pragma once

#include "engine/core/Behaviour.h"

namespace Zendrel::Ads {

// Holds one banner request back exactly while it is enabled.
class PauseBanner : public engine::Behaviour {
  public:
    void Pause() { setEnabled(true); }
    void Resume() { setEnabled(false); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zendrel::Ads

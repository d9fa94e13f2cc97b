#pragma once

#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "game/finalbosses/TiroDeChefe.h"

// A shot of the sixth boss. It rests under its holder; when the boss activates the holder it leaves for the
// shot container and flies straight on at 10 units a second until it hits the player or passes behind the
// car, then returns to the holder and disables it, so that the gun can fire again.
class Chefe6Tiro : public TiroDeChefe {
  public:
    engine::Ref<engine::TrailRenderer> trail;  // scene

    void OnEnable() override;
    void Reseta() override;
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class ControleFases;

// The gang logo painted on an enemy car: one sprite per stage tier, none in the post-game.
class LogoInimigo : public engine::Behaviour {
  public:
    engine::Ref<ControleFases> fase;
    std::vector<std::string> logos;  // sprite names, one per tier
    engine::Ref<engine::SpriteRenderer> logo;
    bool fim = false;

    void Start() override;
};

#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Six shop texts whose Korean wording needs a layout of its own: in Korean the Korean objects show and
// the default ones hide.
class LojaCoreano : public engine::Behaviour {
  public:
    static constexpr size_t kTextos = 6;

    std::array<engine::Ref<engine::GameObject>, kTextos> coreano;  // coreano1 .. coreano6
    std::array<engine::Ref<engine::GameObject>, kTextos> texto;    // texto1 .. texto6

    void Start() override;
};

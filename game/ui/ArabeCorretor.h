#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

// One per scene: fixes texts that code puts into labels at run time (tutorial balloons, event captions,
// drone-chest captions, achievement texts).
class ArabeCorretor : public engine::Behaviour {
  public:
    static engine::Ref<ArabeCorretor> Instance;

    std::vector<std::string> quebra;

    void Awake() override;
    void OnDestroy() override;

    // In Arabic: shaped, and lines back in reading order; in any other language the text unchanged.
    std::string Corretor(std::string_view label);
    // Corretor through the scene's instance; the text unchanged when there is none.
    static std::string Corrige(std::string_view label);
};

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// On a canvas text of the SDK's panels: in Hindi its text gets the Hindi correction one frame after start.
class CustomText : public engine::Behaviour {
  public:
    static constexpr size_t kCapacidade = 2048;

    CustomText();

    std::string finalText;  // a reserved buffer; the fix does not use it

    void Start() override;

  private:
    engine::Coroutine CorrigeNoProximoQuadro();
};

#pragma once

#include "engine/async/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class CarregaCarro;

// One button of the garage's palette: repaints the car on show and makes it the colour of the car in use.
class Cores : public engine::Behaviour {
  public:
    static engine::Event<> OnCarColorChangedEvent;

    engine::Color cor{1, 1, 1, 1};
    engine::Ref<CarregaCarro> carroLoja;

    void MudaCor();
};

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// On a card built from a template: the template's path, so that a screen can show a copy of the card as it
// stands (the offer popup shows the shop's cards this way).
class ModeloDeCartao : public engine::Behaviour {
  public:
    std::string modelo;

    // A copy of `card` under `parent`: built from its template, then given the card's state object by object
    // (active flags, local positions and scales, widget sizes and colours, sprites, label texts, tap areas).
    // Without a template it is nullptr.
    static engine::GameObject* Copia(const engine::GameObject& card, engine::Transform& parent);
};

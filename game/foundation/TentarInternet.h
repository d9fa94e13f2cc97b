#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/TapArea.h"

// The "try again" button of the screens that need trusted time: one tap asks for a fresh clock check, and the
// button goes away so that it is not tapped again.
class TentarInternet : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::GameObject> botao;

    // Bound to the button.
    void Tentar();
};

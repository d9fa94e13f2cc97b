#pragma once

#include "engine/async/Event.h"
#include "engine/core/Behaviour.h"

// A two-state switch that shows one of two objects.
class SimpleToggle : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);

    engine::Ref<engine::GameObject> _on;
    engine::Ref<engine::GameObject> _off;
    bool _isOn = false;
    engine::Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Click handler: flips the state.
    void OnToggle();
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
};

/*
 * Keeps _isOn and the two objects in step; OnToggle goes through SetIsOn, so clicks raise
 * onValueChanged too.
 */
#include "game/ui/SimpleToggle.h"

#include "engine/core/GameObject.h"

void SimpleToggle::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnToggle", &SimpleToggle::OnToggle);
}

void SimpleToggle::OnToggle() {
    SetIsOn(!_isOn);
}

// Listeners run after the state and objects are updated, even when value equals the current state.
void SimpleToggle::SetIsOn(bool value) {
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void SimpleToggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    if (auto* on = _on.get()) on->SetActive(value);
    if (auto* off = _off.get()) off->SetActive(!value);
}

#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Widget;
}

// Moves an anchored widget out of the screen's unsafe top or bottom margin, once. The margin is taken in
// device pixels, as the layouts were tuned with it.
class SafeZone : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Widget> widget;
    bool topo = false;
    bool baixo = false;
    // Move both anchors (the widget moves instead of stretching).
    bool duplo = false;
    // Adjust on activation rather than on the first frame.
    bool onEnable = false;
    bool feito = false;
    float resto = 0.0f;

    void OnEnable() override;
    void Start() override;
    void Ajusta();
};

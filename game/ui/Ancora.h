#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Widget;
}

// A widget that serves as an anchor line (its top and bottom anchors on one line), moved below the
// screen's unsafe top margin or above its unsafe bottom margin. It adjusts on creation; with onStart it
// adjusts again on its first frame from the offsets it finds then, replacing the first adjustment rather
// than adding to it.
class Ancora : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Widget> widget;
    bool topo = false;
    bool baixo = false;
    bool onStart = false;
    float resto = 0.0f;

    void Awake() override;
    void Start() override;

  private:
    void Ajusta();
    void Desfaz();

    // The offsets as they were before the last adjustment, and what it wrote.
    bool ajustado_ = false;
    float topoAntes_ = 0.0f;
    float baixoAntes_ = 0.0f;
    float topoDepois_ = 0.0f;
    float baixoDepois_ = 0.0f;
};

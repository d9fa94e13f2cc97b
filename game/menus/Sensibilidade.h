#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

// The steering sensitivity of the settings panel: the device preference "sensibilidade", -3 to 3, which the
// run turns into its camera's field of view. The knob stands 100 units a step from the middle of its track.
class Sensibilidade : public engine::Behaviour {
  public:
    static constexpr int kMinimo = -3;
    static constexpr int kMaximo = 3;
    static constexpr float kPasso = 100.0f;

    int sensibilidade = 0;
    engine::Ref<engine::Transform> botaoSensibilidade;
    engine::Ref<engine::ui::Label> texto;

    void Start() override;
    void Aumenta();
    void Diminui();

  private:
    void Mostra();
};

#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Label;
}

// On a label: Korean glyphs are drawn 10 points smaller, 0.01 s after each activation. The size is taken
// off the label's size as it was before the first reduction, so showing the label again does not shrink
// it further.
class Coreano : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr int kReducao = 10;

    engine::Ref<engine::ui::Label> label;

    void OnEnable() override;
    void Corretor();

  private:
    int tamanhoOriginal_ = 0;  // 0 until the first reduction
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Sprite;
class TweenHeight;
class TweenPosition;
}  // namespace engine::ui

// A shine that sweeps over a button, one way and then back mirrored. The scene calls Inverte at the end of
// each pass.
class Brilho : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);

    bool cima = false;
    engine::Ref<engine::ui::Sprite> brilho;
    engine::Ref<engine::ui::TweenPosition> pos;
    engine::Ref<engine::ui::TweenHeight> alt;
    engine::Vector3 inicial;
    engine::Vector3 final;

    void OnEnable() override;
    void Inverte();
    // The sprite is mirrored through its transform's vertical scale (sprites have no flip of their own).
    bool invertido() const;
};

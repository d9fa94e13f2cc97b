#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

// The garage's colour button: a swatch of the car's colour that opens and closes the palette.
class CorAtual : public engine::Behaviour {
  public:
    static constexpr float kDuracao = 0.25f;
    static engine::Ref<CorAtual> Instance;

    engine::Ref<engine::Transform> cores;
    bool aberto = false;
    engine::Ref<engine::ui::Sprite> _cor;

    // The swatch; the sprite of this object when none was set.
    engine::ui::Sprite* cor();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AbreCores();
    void FechaCores();
    // The swatch in the game colour.
    void AtualizaCor();
    void Pinta(const engine::Color& c);
};

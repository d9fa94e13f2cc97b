#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// The other mobile platform's sign-in button on the settings screen; on this platform it hides itself.
class ConectaGCConfig : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> conectadoTexto;
    engine::Ref<engine::ui::Sprite> botaoConectar;
    engine::Color corConectado{0.2f, 0.75f, 0.3f, 1.0f};
    engine::Color corDesconectado{0.55f, 0.55f, 0.55f, 1.0f};

    void Start() override;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

// The home screen's avatar: "PERSONAGEM-" and the saved "personagem".
class CarregaFoto : public engine::Behaviour {
  public:
    static engine::Ref<CarregaFoto> Instance;

    engine::Ref<engine::ui::Sprite> fotoPrincipal;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Atualiza();
};

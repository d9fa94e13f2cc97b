#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// The settings screen's sign-in button: shows whether the player is signed in, and signs in or out.
class ConectaGPGSConfig : public engine::Behaviour {
  public:
    static engine::Ref<ConectaGPGSConfig> Instance;

    engine::Ref<engine::ui::Label> conectadoTexto;
    engine::Ref<engine::ui::Sprite> botaoConectar;
    engine::Color corConectado{0.2f, 0.75f, 0.3f, 1.0f};
    engine::Color corDesconectado{0.55f, 0.55f, 0.55f, 1.0f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The button's tap.
    void Conecta();
    void SignInCallback(bool success);
    // "desconectar" in the signed-in colour, else "conectar".
    void Mostra(bool conectado);
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;
class SaiPonte;
class DestroiPonte;
class ControlePonte;

// The water surface under the hovercraft: two tiles that leapfrog. Turning it on hides the hazards and
// removes a bridge-with-side-street section that is on.
class MoveAgua : public engine::Behaviour {
  public:
    static constexpr float kComprimento = 58.0f;  // tile length

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<engine::Transform> agua1, agua2;  // scene
    engine::Vector3 forward;
    bool naAgua = false;
    engine::Ref<engine::GameObject> misseis, barreiras;  // scene: the hazard containers
    engine::Ref<engine::GameObject> ponteRua;            // scene: the section's root
    engine::Ref<SaiPonte> saiPonte;                      // scene
    engine::Ref<DestroiPonte> destroiPonte;              // scene
    engine::Ref<ControlePonte> saidaDaPonte;             // scene: the section's exit deck trigger

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The hovercraft turns the water on and off (shows or hides this object through these).
    void Liga();
    void Desliga();
};

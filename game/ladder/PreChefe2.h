#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/ladder/PadraoPreChefe.h"

// The second pre-boss: glides among the three middle lanes, rolls a pair of bombs down the road and fires a
// beam on a 2 s on, 3 s off cycle with the charge showing for the last half second of each rest.
class PreChefe2 : public PadraoPreChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kForcaBomba = 6000.0f;
    static constexpr float kTorqueBomba = -700.0f;

    engine::Ref<engine::Transform> transBomba, transBomba2;
    engine::Ref<engine::Transform> transBombaPai;
    int32_t dano = 0;  // the bombs' base damage (editor)
    engine::Ref<engine::Rigidbody> rigidBomba, rigidBomba2;
    engine::Ref<engine::Transform> sombra, sombra2;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::GameObject> laser;
    engine::Ref<engine::GameObject> carregando;

    PreChefe2();
    void FixedUpdate() override;

    void Move() override;
    void SoltaBomba();
    void Carrega();
    void Laser();
    void DesativaLaser();
    // Called by the first bomb of the pair when it is spent.
    void DestroiBomba() override;
    // Called by the body's Destroi.
    void Destruido() override;

    // Its own repeat table of the middle lanes: 2 -> 4, 3 -> 2, 4 -> 2.
    static int32_t TrocaMeioPreChefe2(int32_t pista);

  protected:
    void Prepara() override;
    void NoPosto(float dt) override;
    // Beam and charge off, the bomb pair back under the pre-boss, as a new copy comes.
    void Reinicia() override;

  private:
    void GuardaBombas();
    void RecolheBombas();
};

#pragma once

#include <cstdint>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "game/bosses/ChefeInvestida.h"

// The fourth boss: a ram cycle over the three middle lanes (glide to a lane, ram down to the player's car at
// 10 units a second, come back to the post, next lane) and a pair of bombs rolled from far ahead, a new pair
// 1 s after the last one hit the player or passed behind the car.
class Chefe4 : public ChefeInvestida {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::Transform> transBomba, transBomba2;  // scene: the two bombs
    engine::Ref<engine::Transform> transBombaPai;            // scene: the holder of the pair
    int32_t dano = 20;  // scene: the damage of a bomb hit (read by the bombs)
    engine::Ref<engine::Rigidbody> rigidBomba, rigidBomba2;
    engine::Ref<engine::Transform> sombra, sombra2;  // scene: the bombs' shadows on the road
    engine::Ref<engine::AudioSource> som;            // scene: the release sound

    Chefe4();
    void FixedUpdate() override;

    void SoltaBomba();
    void DestroiBomba() override;
    void Destruido() override;

  protected:
    void Prepara() override;
    void Chegou() override;
    void Reinicia() override;

  private:
    void EstacionaBombas();
    // Where the pair's holder sits on the boss, as the template has it (taken on the first frame).
    std::optional<engine::Vector3> lugarBombas_;
};

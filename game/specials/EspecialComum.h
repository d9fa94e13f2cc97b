#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class ControleCarro;
class VariaveisUsuario;
class MoveCarro;
class ControlaObjetos;
class ControlaInimigos;
class ControleFases;
class CarroInimigo;
namespace engine {
class Collider;
}

// What the ten special weapons share: the run's links, the level and volley count, the car's charging
// effect, the recoil and camera kick, the choice of targets and the hand-back to the car at the end.
class EspecialComum : public engine::Behaviour {
  public:
    // A hit that kills any visible car.
    static constexpr int32_t kDanoFatal = 999999;
    static constexpr int32_t kLevelMaximo = 3;

    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControleFases> fase;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::GameObject> carregando;
    int32_t levelEspecial = 0;
    int32_t disparos = 0;

    // The enemy body a collider belongs to when a special may hit it: tagged "Inimigo" and not a boss body.
    static CarroInimigo* Alvo(engine::Collider& outro);
    // Damage per physics step of the beams and fields: the car's shot power over divisor when it is above
    // 100.
    static int32_t DanoPorPoder(int32_t poder, int32_t divisor, int32_t atual);
    // Seconds a beam or field lasts at level L.
    static float DuracaoFeixe(int32_t level) { return 2.0f * static_cast<float>(level) + 4.0f; }

  protected:
    // Takes the links the first time (the run's singletons) and reads the level.
    void PegaLinks();
    bool JogadorVivo() const;
    void Carrega(bool ligado);
    // The car's position (the holder of the player's car), or the special's own when there is no car.
    engine::Vector3 PosicaoCarro() const;
    // The special gun's muzzle, else the car.
    engine::Vector3 PosicaoBoca() const;
    // The special-weapon model's kick (kinds 1 and 2).
    void Recuo();
    // The camera's field-of-view kick (kinds 1 and 9), not in a chase view.
    void ChuteCamera();
    // Volley count back to 0, every timer cancelled, the car told and the special switched off.
    void Termina();
    // The car may show another special pick-up.
    void VoltaCarro();
};

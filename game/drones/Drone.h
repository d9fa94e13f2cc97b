#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenScale.h"

class ControleCarro;
class ControlaObjetos;
class VariaveisUsuario;
class MoveCarro;
class Rebote;

// An escort drone of kind 1-9: it follows its side slot of the car on unscaled time and, by kind, shoots,
// heals, shields, or carries a damage field (TiroDrone8, TiroDroneEstatico) while it flies.
class Drone : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> transCarro;         // the slot it follows; empty until Ativa
    engine::Ref<engine::ui::TweenScale> tween;         // scene: the appear animation
    float tempo = 18.0f;                               // follow factor
    int32_t qualDrone = 1;                             // scene: the kind
    engine::Ref<engine::ui::TweenScale> tweenDisparo;  // scene, may be absent: the muzzle
    engine::Ref<Rebote> rebote;                        // scene, may be absent: the gun's recoil
    float tempoCura = 1.0f;
    int32_t vidaEscudo = 2;

    // Periods of "Atira": kind 2 fires slower.
    static constexpr float kPeriodo = 1.5f;
    static constexpr float kPeriodoDrone2 = 2.2f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Ativa(engine::Transform* pos);
    void Atira();
    void RetornaDisparo();
    void Cura();

    // The heal of one tick: 5 % of the full life, rounded half to even.
    static int32_t ValorCura(float vida);
    // The kick of a drone's gun, for drone 8's field too.
    static void Recua(Rebote& rebote);

  private:
    void PegaLinks();
    void Prepara();
    void Recuo();
    bool ligado_ = false;
    bool preparar_ = false;  // the set-up of the first frame after an enabling is due
};

#pragma once

#include "engine/physics/BoxCollider.h"
#include "game/specials/EspecialComum.h"

class Destroi;

// Shells: each flies ahead from the car and bursts past z 5; the blast kills every car it touches.
class Especial1 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kVelocidade = 12.0f;
    static constexpr float kZExplosao = 5.0f;

    bool move = false;
    engine::Ref<engine::BoxCollider> col;
    engine::Ref<engine::AudioSource> audioExplosao;
    engine::Ref<engine::GameObject> explosao;
    engine::Ref<engine::GameObject> tiro;
    engine::Ref<Destroi> destroi;
    engine::Vector3 tiroPosInicial;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& outro) override;

    void Dispara();
    void Destruir();

  private:
    bool posInicialLida_ = false;
};

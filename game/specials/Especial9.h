#pragma once

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/specials/EspecialComum.h"

// A projectile flown by an animation; its impact clears the road. L shots.
class Especial9 : public EspecialComum {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> tiro;
    engine::Ref<engine::ParticleSystem> explosao;
    engine::Ref<engine::TrailRenderer> trail;
    bool ativo = false;
    engine::Vector3 tiroPosInicial;
    bool tiroVoando = false;
    engine::Ref<engine::Transform> luz;

    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& outro) override;

    void Dispara();
    void AtivaTrail();
    void Reseta();
    void Desabilita();
    // The impact, from the projectile's flight animation.
    void Explode();

  private:
    bool posInicialLida_ = false;
};

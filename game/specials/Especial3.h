#pragma once

#include <vector>

#include "engine/render/TrailRenderer.h"
#include "game/specials/EspecialComum.h"

// Lane missiles: each volley sends four missiles into four different lanes, one lane left free at random.
class Especial3 : public EspecialComum {
  public:
    engine::Ref<engine::Transform> pai;
    std::vector<engine::Ref<engine::GameObject>> tiros;
    int qualTiro = 0;
    std::vector<int> pos;
    int qtdDestruidos = 0;

    Especial3();
    void OnEnable() override;
    void OnDisable() override;

    void NovoDisparo();
    void Dispara();
    void Reseta();
    // A missile is back under its holder.
    void MissilVoltou();

  private:
    void RecolheMisseis();
};

class Especial3Tiro : public engine::Behaviour {
  public:
    static constexpr float kVelocidade = 14.0f;

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<engine::Transform> trans;
    engine::Vector3 forward = engine::Vector3::forward;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::GameObject> tiro;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<Especial3> especial;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& outro) override;

    void Reseta();
};

#pragma once

#include <array>

#include "game/specials/EspecialComum.h"

// A carrier crosses the road at x 0 and drops 2L bombs; each blast kills every car it touches.
class Especial6 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kZFim = 12.0f;

    bool move = false;
    engine::Vector3 tiroPosInicial;
    // The bombs explosao1 to explosao6 and their sounds.
    std::array<engine::Ref<engine::GameObject>, 6> explosao;
    std::array<engine::Ref<engine::AudioSource>, 6> explosaoAudio;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Move();
    void Reseta();

    // The carrier's speed and the drop threshold of the i-th bomb to drop (0 first) at level L.
    static float Velocidade(int32_t level);
    static int Bombas(int32_t level) { return 2 * level; }
    static float Limite(int32_t level, int i);
    int bombasLancadas() const { return lancadas_; }

  private:
    void LancaBomba(int i);
    void RecolheBombas();
    int lancadas_ = 0;
    bool posInicialLida_ = false;
};

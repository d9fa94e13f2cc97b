#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/bosses/PadraoChefe.h"

// One ship of the tenth boss; its template holds two, each with its own body. Every 4 s the ships swap sides
// and heights: the low ship (x -3.5) fires its guns and beam, the high one (x 3.5, collider lifted) holds
// fire. The first ship down starts homing missiles; the second ends the fight, and in a stage run opens the
// post-game (save "fim").
class Chefe10 : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    bool embaixo = false;  // low: may fire
    bool igual = false;
    bool naveEsq = false;                                             // scene: the ship that starts on side 1
    engine::Ref<engine::BoxCollider> col;                             // scene
    engine::Ref<engine::GameObject> laser, carregando, tiro1, tiro2;  // scene
    engine::Ref<engine::AudioSource> som;                             // scene: the running sound

    // Ships of the pair down in this fight. Counted per fight: the pair's appearance sets it to 0, so a run
    // left with one ship down does not end the next fight early.
    static int32_t qtdMortos;

    static constexpr float kXBaixo = -3.5f, kXAlto = 3.5f;
    static constexpr float kYBaixo = 1.12f, kYAlto = 3.65f;
    static constexpr float kColBaixo = 1.0f, kColAlto = 3.5f, kColZ = 0.25f;

    Chefe10();
    void Awake() override;
    void OnEnable() override;
    void Move() override;
    void Destruido() override;

    void Tiro1();
    void Tiro2();
    void Carrega();
    void Laser();
    void DesativaLaser();
    // Completion of the height tween.
    void Embaixo() { embaixo = true; }
    void EmCima() { embaixo = false; }

  protected:
    void Prepara() override;
    void NoPosto(float dt) override;
    // A ship called again (the post-game reuses its copy) starts over from its place in the template.
    void Reinicia() override;

  private:
    engine::Vector3 posLocalInicial_, corpoLocalInicial_;
};

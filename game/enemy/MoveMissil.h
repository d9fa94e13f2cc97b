#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

class ControlaInimigos;
class VariaveisUsuario;
class ControleCarro;
class ControlaGameplay;
class ControlaObjetos;
class MoveCarro;

// One missile of the road hazards: a warning sign and shadow mark its lane, a laser sweeps, and it flies in
// from 30 units ahead at three times the road speed. It kills the player outright unless a shield is up. A
// homing group first slides after the player's x, then locks its lane.
//
// Templates (registered by the enemy area, placed by the road's pools):
//   "Perigos/MissilTeleguiado"  the homing group (one missile);
//   "Perigos/Missil-<n>"        missile groups in fixed lanes, n = 0 .. kTemplates - 1, whose tier (1-3) is
//                               NivelDoTemplate(n); TemplatesDoNivel(t) lists the names of tier t.
class MoveMissil : public engine::Behaviour {
  public:
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<MoveCarro> carro;

    engine::Ref<engine::GameObject> paiMissil;  // the group; its audio source is the alert
    engine::Ref<engine::GameObject> aviso, sombra, laser;
    engine::Ref<engine::SpriteRenderer> avisoRender;
    float delay = 1.0f;
    bool teleGuiado = false;
    bool ultimo = false;
    bool junto = false;
    bool atira = false;
    bool criado = false;
    engine::Vector3 posInicial{0.0f, 0.5f, 30.0f};
    engine::Ref<engine::AudioSource> audioAlerta, audioMissil;
    engine::Vector3 forward = engine::Vector3::back;
    engine::Ref<engine::Transform> transCarro;
    engine::Ref<engine::Transform> trans, transPai, transAviso, transSombra, transLaser;
    engine::Ref<engine::Animator> animaAlerta, animaSombra, animaLaser;
    engine::Ref<engine::TrailRenderer> trail;

    static constexpr int kTemplates = 9;
    static constexpr float kVelocidadeDoGrupo = 2.0f;  // units per second while the homing group follows

    MoveMissil();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Coroutine Inicia();
    void Destroi(bool explode);

    // The warning's step time: 8 / road speed, kept within 0.6 to 1.1 s.
    static float TempoDoPasso(float velocidadePista);
    static int NivelDoTemplate(int n);
    static std::vector<std::string> TemplatesDoNivel(int nivel);

  private:
    void PegaLinks();
    void Escalas();
    bool ligado_ = false;
};

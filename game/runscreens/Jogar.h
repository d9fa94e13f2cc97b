#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/TapArea.h"

// The menu's Play button: logs the attempt, sets a stage run and spends one unit of fuel, whose wallet loads
// the run 1.5 s later (Joga); with an empty tank it opens the no-fuel dialog instead.
class Jogar : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr int kAlturaSemGasolina = 1400;

    static engine::Ref<Jogar> Instance;

    engine::Ref<engine::GameObject> trava;
    engine::Ref<engine::Transform> setasJogar;
    engine::Ref<engine::Transform> promptGasolina;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::GameObject> mascaraPlay;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Clique();
    void Joga();
    void JogaInter();
    void TremeSetas();
};

#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "game/ui/RastrosObjeto.h"

class Rastros;

// Reward trails of the menu: coins and gems fly to their wallet icons, drone cells burst where they were won.
// Only the effect: callers pay through the wallets in the same step.
class Rastros : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static engine::Ref<Rastros> Instance;

    engine::Ref<engine::Transform> botaoJogar;
    engine::Ref<engine::Transform> iconeOuro;
    engine::Ref<engine::Transform> iconeGema;
    engine::Ref<engine::GameObject> rastroDrone;
    engine::Ref<engine::ui::Label> textoDrone;
    engine::Ref<engine::ui::TweenAlpha> alphaDrone;
    engine::Ref<engine::ui::TweenPosition> posDrone;
    engine::Ref<engine::ParticleSystem> particulaOuro;
    engine::Ref<engine::ParticleSystem> particulaGemas;
    engine::Ref<engine::ParticleSystem> particulaDrones;
    std::array<engine::Ref<RastrosObjeto>, 4> rastros;  // rastro1 .. rastro4, in the order they are tried
    engine::Ref<engine::AudioSource> audioDrone;
    engine::Vector3 posIcone;
    engine::Vector3 posIconeGemas;

    void Awake() override;

    // False when every slot's side for that currency is busy: the trail is dropped.
    bool RastroOuro(engine::Transform& origem, int valor);
    bool RastroGema(engine::Transform& origem, int valor);
    void RastroDrone(engine::Transform& origem, int valor);
    void DesativaDrone();
};

#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

// The fire-and-shake loop on a chest that waits for its tap: the fire burns 1.5 s in every 3.3 s until
// ParaTotal. Shared by the menu's chests and the chest screens.
class FogoBau : public engine::Behaviour {
  public:
    engine::Ref<engine::ParticleSystem> particula1, particula2;
    engine::Ref<engine::AudioSource> acelera;  // optional rising sound
    engine::Ref<engine::Transform> bau;        // optional: shaken while the fire burns

    static void RegisterMethods(engine::MethodTable& m);

    // The flames' looks (nothing the run of the fire depends on): orange and yellow embers the size of a
    // coin, flying off the chest; the builders call it once both systems are set.
    void PintaChamas();

    void Emite();
    void ParaTotal();
    void Comeca();
    void Para();
};

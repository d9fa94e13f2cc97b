#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TweenScale.h"
#include "game/enemy/CarroInimigo.h"

// Pieces that several areas of the run scene build alike.
namespace game::gameplay {

// A body moved by its controller, never by the physics step or by gravity.
engine::Rigidbody& Cinematico(engine::GameObject& go);

// The enemy-car component of an enemy body, at full life, with its contact damage, its reward base and the
// kinematic body that carries it.
CarroInimigo& CorpoInimigo(engine::GameObject& raiz, int32_t vida, int32_t dano, int32_t varsk,
                           engine::Rigidbody& rb);

// A boss's sound; a looping one (an engine) plays from the start.
engine::AudioSource& SomDeChefe(engine::GameObject& go, const std::string& clip, bool loop = false);

// A muzzle flash: a pop that shrinks away in 0.1 s, idle (and invisible) until its gun restarts it.
engine::ui::TweenScale& Flash(engine::GameObject& pai, const std::string& nome,
                              const engine::Vector3& tamanho);

// The damage relay of the bosses that have one: their body's looping animation "Combate" raises "Dano" once
// every six seconds. RegistraRele registers the animation once for all of them.
void Rele(engine::GameObject& raiz);
void RegistraRele();

// A homing missile's body as it flies toward the player: tag, trigger, box, its trail (off until launched)
// and its flight sound. The missile's controller is the caller's.
struct CorpoMissil {
    engine::TrailRenderer& trail;
    engine::AudioSource& voo;
};
CorpoMissil CorpoDeMissil(engine::GameObject& go);

}  // namespace game::gameplay

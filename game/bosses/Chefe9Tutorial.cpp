/*
 * Moves the object against its starting forward axis at twice the road speed and, once its z is
 * down to kZLarga, runs the drop a single time: bomb, lethal damage, camera slide, sound off.
 * largou guards that part alone, so the boss keeps driving afterwards.
 */
#include "game/bosses/Chefe9Tutorial.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/car/MoveCarro.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/VariaveisUsuario.h"

void Chefe9Tutorial::Start() {
    gameplay = ControlaGameplay::Instance;
    variaveis = VariaveisUsuario::Instance;
    carro = MoveCarro::Instance;
    forward = transform().forward();
    trans = &transform();
}

void Chefe9Tutorial::Update() {
    auto& t = transform();
    // Without the run controller the speed is 0: the boss stands still, and a start above kZLarga
    // never leads to the drop.
    const float velocidade = gameplay ? gameplay->velocidade : 0.0f;
    t.setPosition(t.position() - forward * (velocidade * 2.0f * engine::Time::deltaTime()));
    if (largou || t.position().z > kZLarga) return;
    largou = true;
    if (auto* b = bomba.get()) b->SetActive(true);
    if (auto* p = particula.get()) p->Play();
    // Damage reaches the player again, and this hit wrecks the car.
    if (auto* c = carro.get()) c->faseCompleta = false;
    if (auto* v = variaveis.get()) {
        v->tutorial = 1;
        v->Dano(99999, false);
    }
    // This one follows the game's time scale, unlike the run's other tweens.
    if (auto* c = carro.get())
        if (auto* rig = c->camPosition.get())
            engine::Tweens::MoveX(*rig, 0.0f, 0.6f)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(engine::UpdateMode::Scaled);
    if (auto* s = som.get()) s->Stop();
}

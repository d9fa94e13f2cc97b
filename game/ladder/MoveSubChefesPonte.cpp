/*
 * Decides at each enabling whether this car drives or stays parked, then moves it at 5 units per
 * second along the heading stored at that moment.
 */
#include "game/ladder/MoveSubChefesPonte.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/foundation/SaveGame.h"

void MoveSubChefesPonte::OnEnable() {
    trans = &transform();
    forward = transform().forward();
    // Undoes the distance driven during the previous enabling, so the car starts from its parked
    // place again.
    transform().setLocalPosition(engine::Vector3::zero);
    fim = SaveGame::Instance().Load<bool>("fim", false);
    // Two bridges in three carry a moving look-alike; the post-game's bridges stay still.
    move = !fim && engine::Random::value() > 0.35f;
    if (auto* s = som.get()) {
        if (move)
            s->Play();
        else
            s->Stop();
    }
}

void MoveSubChefesPonte::Update() {
    if (!move) return;
    transform().setPosition(transform().position() + forward * (5.0f * engine::Time::deltaTime()));
}

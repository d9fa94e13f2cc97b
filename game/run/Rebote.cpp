/*
 * Kicks a local rotation towards a target for a set time, then eases it back towards identity.
 * StartRecoil arms the motion and Update carries it out.
 */
#include "game/run/Rebote.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void Rebote::Start() {
    posXInicial = transform().localRotation().x;
}

void Rebote::StartRecoil(float recoilParam, float maxRecoil_xParam, float recoilSpeedParam) {
    recoil = recoilParam;
    // The sign is flipped: an argument of 20 aims at -20 degrees about x.
    maxRecoil_x = -maxRecoil_xParam;
    maxRecoil_y = 0.0f;
    recoilSpeed = recoilSpeedParam;
    rebotar = true;
}

void Rebote::Update() {
    if (!rebotar) return;
    auto& t = transform();
    float dt = engine::Time::deltaTime();
    // recoil is the kick time left. With dt 0.02 and recoilSpeed 2, each step covers 4% of the
    // remaining turn.
    if (recoil > 0.0f) {
        t.setLocalRotation(engine::Quaternion::Slerp(
            t.localRotation(), engine::Quaternion::Euler(maxRecoil_x, maxRecoil_y, 0.0f), dt * recoilSpeed));
        recoil -= dt;
        return;
    }
    recoil = 0.0f;
    if (t.localRotation().x < posXInicial + 0.1f)
        t.setLocalRotation(engine::Quaternion::Slerp(t.localRotation(), engine::Quaternion::identity,
                                                     dt * recoilSpeed / 1.5f));
    else
        rebotar = false;
}

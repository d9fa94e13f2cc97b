/*
 * Runs a chest's fire as a chain of delayed calls: Emite waits 0.3 s, Comeca lights the flames and
 * shakes the chest, and Para puts them out 1.5 s later and leads back to Emite after another 1.5
 * s.
 */
#include "game/liveops/FogoBau.h"

#include "engine/tween/Tweens.h"

void FogoBau::RegisterMethods(engine::MethodTable& m) {
    m.Add("Emite", &FogoBau::Emite);
    m.Add("Comeca", &FogoBau::Comeca);
    m.Add("Para", &FogoBau::Para);
}

void FogoBau::PintaChamas() {
    const engine::Color cores[] = {{1.0f, 0.45f, 0.08f, 1.0f}, {1.0f, 0.85f, 0.25f, 1.0f}};
    int i = 0;
    for (auto* p : {particula1.get(), particula2.get()}) {
        // Taken before the null check, so the second system stays yellow even when the first is
        // not set.
        const engine::Color cor = cores[i++];
        if (!p) continue;
        p->main().startColor = cor;
        p->main().startSpeed = 150.0f;
        p->main().startSize = 3.0f;
    }
}

void FogoBau::Emite() {
    Invoke("Comeca", 0.3f);
}

void FogoBau::Comeca() {
    if (auto* p = particula1.get()) p->Play();
    if (auto* p = particula2.get()) p->Play();
    if (auto* s = acelera.get()) s->Play();
    Invoke("Para", 1.5f);
    if (auto* b = bau.get()) engine::Tweens::ShakePosition(*b, 1.0f, 10.0f, 25.0f, 50.0f, true);
}

void FogoBau::Para() {
    if (auto* p = particula1.get()) p->Stop();
    if (auto* p = particula2.get()) p->Stop();
    Invoke("Emite", 1.5f);
}

void FogoBau::ParaTotal() {
    // One pending call carries the loop; left in place, it would start the fire again.
    CancelInvoke();
    if (auto* p = particula1.get()) p->Stop();
    if (auto* p = particula2.get()) p->Stop();
}

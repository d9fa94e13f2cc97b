/*
 * Activates two missile objects in turn through named repeating timers: tiro1 at 2, 6 and 10 s,
 * tiro2 at 4, 8 and 12 s, so one is due every 2 s.
 */
#include "game/ladder/AtiraMissilSubChefe.h"

void AtiraMissilSubChefe::RegisterMethods(engine::MethodTable& m) {
    m.Add("Tiro1", &AtiraMissilSubChefe::Tiro1);
    m.Add("Tiro2", &AtiraMissilSubChefe::Tiro2);
}

void AtiraMissilSubChefe::Start() {
    InvokeRepeating("Tiro1", 2.0f, 4.0f);
    InvokeRepeating("Tiro2", 4.0f, 4.0f);
}

void AtiraMissilSubChefe::Tiro1() {
    if (auto* m = tiro1.get()) m->SetActive(true);
}

void AtiraMissilSubChefe::Tiro2() {
    if (auto* m = tiro2.get()) m->SetActive(true);
}

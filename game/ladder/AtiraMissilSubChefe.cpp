#include "game/ladder/AtiraMissilSubChefe.h"

AtiraMissilSubChefe::AtiraMissilSubChefe() {
    RegisterMethod("Tiro1", &AtiraMissilSubChefe::Tiro1);
    RegisterMethod("Tiro2", &AtiraMissilSubChefe::Tiro2);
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

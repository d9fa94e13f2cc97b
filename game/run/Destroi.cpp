#include "game/run/Destroi.h"

#include "engine/core/GameObject.h"

void Destroi::RegisterMethods(engine::MethodTable& m) {
    m.Add("Destruir", &Destroi::Destruir);
}

void Destroi::OnEnable() {
    // A copy switched off early and reused must not be cut short by its previous timer.
    CancelInvoke("Destruir");
    Invoke("Destruir", tempo);
}

void Destroi::Destruir() {
    gameObject().SetActive(false);
}

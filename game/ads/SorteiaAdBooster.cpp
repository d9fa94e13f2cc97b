/*
 * Keeps the first holder to awake as Instance until that one is destroyed, and hides whichever
 * video buttons are assigned.
 */
#include "game/ads/SorteiaAdBooster.h"

#include "game/runscreens/BotoesCompra.h"

engine::Ref<SorteiaAdBooster> SorteiaAdBooster::Instance;

void SorteiaAdBooster::Awake() {
    if (!Instance) Instance = this;
}

void SorteiaAdBooster::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void SorteiaAdBooster::EscondeBotoes() {
    for (auto* b : {botaoUltra.get(), botaoTiro.get(), botaoVarsk.get()})
        if (b) b->SetActive(false);
}

#include "game/garage/CompraUpgradeCarro.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TapArea.h"
#include "game/foundation/ServicosDoMenu.h"

void CompraUpgradeCarro::Comprar() {
    // The step as the tap found it: the purchase itself moves the tutorial on.
    const int passo = ServicosDoMenu::PassoTutorial();
    if (auto* c = carros.get()) c->CompraUpgrade(tipo);
    // The tutorial's side-weapon step takes one tap.
    if (passo == 13)
        if (auto* t = gameObject().GetComponent<engine::ui::TapArea>()) t->setEnabled(false);
}

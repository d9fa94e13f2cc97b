/*
 * Counts a volley's hits and switches its object off once the total is reached or passed.
 */
#include "game/car/ContagemTiros.h"

#include "engine/core/GameObject.h"

void ContagemTiros::Conta() {
    ++contagemTiros;
    if (contagemTiros >= totalDeTiros) gameObject().SetActive(false);
}

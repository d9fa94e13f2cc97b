/*
 * On touching the car, bursts and applies damage that five shields can stop, then resets last,
 * since Reseta moves the shot away.
 */
#include "game/bosses/TiroChefe2.h"

void TiroChefe2::TocouNoCarro() {
    Explode();
    Fere(true);
    Reseta();
}

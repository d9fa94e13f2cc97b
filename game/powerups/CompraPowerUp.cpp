/*
 * Sends the row's power-up to the dialog, for ControlaTelaPowerUps to sell.
 */
#include "game/powerups/CompraPowerUp.h"

void CompraPowerUp::Comprar() {
    if (auto* p = powerUps.get()) p->ClicaCompra(tipo);
}

/*
 * Shield tests on the player's car, where a null car counts as unshielded.
 */
#include "game/combat/EscudosChefes.h"

#include "game/run/MoveCarro.h"

bool QuatroEscudos(const MoveCarro* carro) {
    return carro && carro->EscudadoSemHovercraft();
}

bool CincoEscudos(const MoveCarro* carro) {
    return carro && carro->Escudado();
}

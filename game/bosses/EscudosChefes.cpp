/*
 * Forwards two shield questions to the player's car, answering false for a null pointer.
 */
#include "game/bosses/EscudosChefes.h"

#include "game/car/MoveCarro.h"

bool QuatroEscudos(const MoveCarro* carro) {
    return carro && carro->EscudadoSemHovercraft();
}

bool CincoEscudos(const MoveCarro* carro) {
    return carro && carro->Escudado();
}

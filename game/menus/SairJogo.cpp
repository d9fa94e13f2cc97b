/*
 * Asks the engine to quit directly, with no confirmation step before it.
 */
#include "game/menus/SairJogo.h"

#include "engine/core/Application.h"

void SairJogo::Sair() {
    engine::Application::Quit();
}

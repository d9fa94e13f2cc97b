/*
 * Defines the shared spawner reference, filled by the first one awakened.
 */
#include "game/run/ControlaInimigos.h"

engine::Ref<ControlaInimigos> ControlaInimigos::Instance;

/*
 * Derives both margins from the safe area, whose y counts from the bottom.
 */
#include "game/ui/MargemSegura.h"

#include "engine/render/Screen.h"

int MargemSegura::Topo() {
    const engine::Rect safe = engine::Screen::safeArea();
    // Height 2400 with a safe area at y 60, 2240 tall, leaves 100.
    return static_cast<int>(static_cast<float>(engine::Screen::height()) - (safe.height + safe.y));
}

int MargemSegura::Baixo() {
    return static_cast<int>(engine::Screen::safeArea().y);
}

#include "game/menus/Versao.h"

#include "engine/core/Application.h"

void Versao::Start() {
    // The version comes from the build, not from the player: still shown as plain text.
    if (auto* t = texto.get()) t->setPlainText("Brimvale " + engine::Application::version());
}

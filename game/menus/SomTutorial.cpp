/*
 * Toggles the same "som" preference between 0 and 1, applying it to the listener and the icon at
 * once.
 */
#include "game/menus/SomTutorial.h"

#include "engine/audio/AudioListener.h"
#include "engine/storage/Preferences.h"

namespace {

void Mostra(engine::ui::Sprite* icone, bool ligado) {
    if (icone) icone->setSpriteName(ligado ? "SOM" : "SEM-SOM");
}

}  // namespace

void SomTutorial::Start() {
    auto& prefs = engine::Preferences::Instance();
    Mostra(icone.get(), !prefs.HasKey("som") || prefs.GetInt("som", 1) != 0);
}

void SomTutorial::Clique() {
    auto& prefs = engine::Preferences::Instance();
    // Effects only (2) counts as on: a click stores 0, and the next one stores 1, not 2.
    const bool ligado = !prefs.HasKey("som") || prefs.GetInt("som", 1) != 0;
    prefs.SetInt("som", ligado ? 0 : 1);
    prefs.Save();
    engine::AudioListener::setVolume(ligado ? 0.0f : 1.0f);
    Mostra(icone.get(), !ligado);
}

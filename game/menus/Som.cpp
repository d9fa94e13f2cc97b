/*
 * Shows and cycles the saved sound setting. MudaSom reads it from the preferences, applies the
 * volumes, saves the next value and refreshes the label; Start only sets the label and leaves the
 * volumes alone.
 */
#include "game/menus/Som.h"

#include "engine/audio/AudioListener.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Localization.h"
#include "game/run/MusicaGameplay.h"

namespace {

// Null marks a value outside the three states. Start then leaves the label as it is, and MudaSom
// has already returned before it asks for a key.
const char* Chave(int som) {
    switch (som) {
        case Som::kDesligado:
            return "desligado";
        case Som::kLigado:
            return "ligado";
        case Som::kSomenteFX:
            return "somenteFX";
        default:
            return nullptr;
    }
}

void Salva(int som) {
    auto& prefs = engine::Preferences::Instance();
    prefs.SetInt("som", som);
    prefs.Save();
}

void VolumeDaMusica(float volume) {
    if (auto* m = MusicaGameplay::Instance.get())
        if (auto* s = m->som.get()) s->setVolume(volume);
}

}  // namespace

int Som::Atual() {
    return engine::Preferences::Instance().GetInt("som", kLigado);
}

void Som::Start() {
    if (const char* chave = Chave(Atual()))
        if (auto* t = texto.get()) t->setText(engine::Localization::Get(chave));
}

void Som::MudaSom() {
    int novo = 0;
    switch (Atual()) {
        case kDesligado:
            novo = kSomenteFX;
            engine::AudioListener::setVolume(1.0f);
            VolumeDaMusica(0.0f);
            break;
        case kSomenteFX:
            novo = kLigado;
            engine::AudioListener::setVolume(1.0f);
            VolumeDaMusica(1.0f);
            break;
        case kLigado:
            // Listener volume 0 silences the music too, so the music's own volume needs no change
            // here.
            novo = kDesligado;
            engine::AudioListener::setVolume(0.0f);
            break;
        default:
            return;
    }
    Salva(novo);
    if (auto* t = texto.get()) t->setText(engine::Localization::Get(Chave(novo)));
}

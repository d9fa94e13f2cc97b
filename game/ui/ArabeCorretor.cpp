/*
 * Corrects run-time texts through one shared instance, returning them unchanged where there is
 * none or the language is not Arabic.
 */
#include "game/ui/ArabeCorretor.h"

#include "game/ui/Idiomas.h"
#include "game/ui/ModelagemDeTexto.h"

engine::Ref<ArabeCorretor> ArabeCorretor::Instance;

void ArabeCorretor::Awake() {
    if (!Instance) Instance = this;
}

void ArabeCorretor::OnDestroy() {
    // A duplicate that goes away must not clear the first one's link.
    if (Instance.get() == this) Instance.reset();
}

std::string ArabeCorretor::Corretor(std::string_view label) {
    if (!Idiomas::AtualE(Idiomas::Arabe)) return std::string(label);
    return ModelagemDeTexto::CorrigeArabe(label, quebra);
}

std::string ArabeCorretor::Corrige(std::string_view label) {
    if (auto* corretor = Instance.get()) return corretor->Corretor(label);
    return std::string(label);
}

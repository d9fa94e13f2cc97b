/*
 * Gives the label the first installed font when the language is a special script. The font list is
 * shared by all instances and read in Start, so a list set later does not reach labels already
 * started.
 */
#include "game/ui/FonteNome.h"

#include "engine/ui/Label.h"
#include "game/ui/Idiomas.h"

namespace {
std::vector<std::string>& Instaladas() {
    static std::vector<std::string> nomes = {"DejaVu Sans"};
    return nomes;
}
}  // namespace

void FonteNome::SetFontesDoSistema(std::vector<std::string> nomes) {
    Instaladas() = std::move(nomes);
}

const std::vector<std::string>& FonteNome::FontesDoSistema() {
    return Instaladas();
}

void FonteNome::Start() {
    if (!Idiomas::EscritaEspecial(Idiomas::Atual())) return;
    const auto& nomes = FontesDoSistema();
    // The list can be set empty, and front() needs an element.
    if (nomes.empty()) return;
    systemFont = {nomes.front(), kTamanho};
    if (auto* l = texto.get()) l->font = systemFont.nome;
}

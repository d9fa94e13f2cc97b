/*
 * Looks up the current language's font once and forwards both reference names through
 * FonteDeReferencia. A null from the lookup selects the default pair.
 */
#include "game/ui/Fontes.h"

#include "game/ui/FonteDeReferencia.h"
#include "game/ui/Idiomas.h"

const std::string* Fontes::FonteDoIdioma(const std::string& idioma) const {
    // The pointers lead to this object's own fields, so they are valid only while it lives.
    if (idioma == Idiomas::Coreano) return &fonteCoreana;
    if (idioma == Idiomas::Japones) return &fonteJaponesa;
    if (idioma == Idiomas::ChinesSimplificado) return &fonteChinesSimp;
    if (idioma == Idiomas::ChinesTradicional) return &fonteChinesTrad;
    if (idioma == Idiomas::Hindi) return &fonteHindi;
    if (idioma == Idiomas::Vietnamita) return &fonteVietnamita;
    if (idioma == Idiomas::Arabe) return &fonteArabe;
    return nullptr;
}

void Fontes::Start() {
    if (const std::string* escrita = FonteDoIdioma(Idiomas::Atual())) {
        // One script font serves both references: in Korean both resolve to fonteCoreana, while
        // the default fonts keep one for each.
        FonteDeReferencia::Encaminha(fonteReferencia40, *escrita);
        FonteDeReferencia::Encaminha(fonteReferencia50, *escrita);
    } else {
        FonteDeReferencia::Encaminha(fonteReferencia50, fonte50);
        FonteDeReferencia::Encaminha(fonteReferencia40, fonte40);
    }
}

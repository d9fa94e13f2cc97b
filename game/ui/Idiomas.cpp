/*
 * Reads the language from the engine at each call and checks it against a fixed list. The match is
 * exact, so "korean" is not a special script.
 */
#include "game/ui/Idiomas.h"

#include <array>

#include "engine/ui/Localization.h"

std::string Idiomas::Atual() {
    return engine::Localization::language();
}

bool Idiomas::EscritaEspecial(std::string_view language) {
    static constexpr std::array<std::string_view, 7> kSpecial = {
        Arabe, Hindi, Coreano, Japones, ChinesSimplificado, ChinesTradicional, Vietnamita};
    for (auto name : kSpecial) {
        if (name == language) return true;
    }
    return false;
}

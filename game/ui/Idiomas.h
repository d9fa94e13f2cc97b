#pragma once

#include <string>
#include <string_view>

// The interface languages whose script needs help from the game, by the name the localisation reports.
class Idiomas {
  public:
    static constexpr std::string_view Arabe = "Arabic";
    static constexpr std::string_view Hindi = "Hindi";
    static constexpr std::string_view Coreano = "Korean";
    static constexpr std::string_view Japones = "Japanese";
    static constexpr std::string_view ChinesSimplificado = "ChineseSimplified";
    static constexpr std::string_view ChinesTradicional = "ChineseTraditional";
    static constexpr std::string_view Vietnamita = "Vietnamese";

    // The current interface language, read at the moment of the call.
    static std::string Atual();
    static bool AtualE(std::string_view language) { return Atual() == language; }
    // Korean, Japanese, both Chinese, Vietnamese, Hindi and Arabic: their own fonts and a thicker outline.
    static bool EscritaEspecial(std::string_view language);
};

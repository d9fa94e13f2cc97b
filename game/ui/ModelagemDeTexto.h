#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text shaping for the scripts our label renderer cannot join or order by itself. Texts are UTF-8.
class ModelagemDeTexto {
  public:
    // Arabic letters joined into their presentation forms (lam-alef ligatures included) and the whole text,
    // as one right-to-left paragraph, put in display order for a left-to-right renderer: characters and line
    // order are reversed, runs of Latin letters and digits keep their own order, digits stay as written.
    static std::string FormaArabe(std::string_view text);

    // The Arabic fix of a label's text: FormaArabe, then, when the result has line breaks, its lines are kept
    // in `quebra` and, for 2 to 5 lines, joined again last line first (other counts stay as shaped).
    static std::string CorrigeArabe(std::string_view text, std::vector<std::string>& quebra);
    // The same line order applied to an already shaped text.
    static std::string OrdemDasLinhas(std::string shaped, std::vector<std::string>& quebra);

    // Devanagari for a renderer without reordering: the short i vowel sign (U+093F), written after its
    // consonant cluster, is drawn before it, so it is moved in front of the cluster (consonants with nukta,
    // joined by virama).
    static std::string CorrigeHindi(std::string_view text);
};

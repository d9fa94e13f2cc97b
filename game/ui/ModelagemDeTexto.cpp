#include "game/ui/ModelagemDeTexto.h"

#include <fribidi.h>

#include <climits>

namespace {

using Codepoints = std::vector<FriBidiChar>;

Codepoints Decode(std::string_view text) {
    // A UTF-8 text never has more code points than bytes.
    Codepoints out(text.size() + 1);
    // fribidi takes its lengths as int, so bytes beyond INT_MAX are left out rather than wrapping
    // to a negative length.
    const int length = static_cast<int>(text.size() > INT_MAX ? INT_MAX : text.size());
    const FriBidiStrIndex n =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.data(), length, out.data());
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::string Encode(const Codepoints& codepoints) {
    // Four bytes at most per code point, and the terminator fribidi writes.
    std::string out(codepoints.size() * 4 + 1, '\0');
    const FriBidiStrIndex n =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, codepoints.data(),
                                   static_cast<FriBidiStrIndex>(codepoints.size()), out.data());
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

constexpr FriBidiChar kLigatureFiller = 0xFEFF;  // fribidi leaves it where a ligature took two letters

bool IsDevanagariConsonant(FriBidiChar c) {
    // The second range holds the consonants that already carry their nukta in one code point.
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}
constexpr FriBidiChar kNukta = 0x093C;
constexpr FriBidiChar kVirama = 0x094D;
constexpr FriBidiChar kVowelSignI = 0x093F;

}  // namespace

std::string ModelagemDeTexto::FormaArabe(std::string_view text) {
    Codepoints str = Decode(text);
    if (str.empty()) return std::string(text);
    const auto len = static_cast<FriBidiStrIndex>(str.size());

    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // Right to left is imposed, not detected, so a text that opens with Latin letters is still
    // laid out from the right.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
        return std::string(text);
    }
    fribidi_get_joining_types(str.data(), len, joining.data());
    // Joining and shaping look at neighbouring letters, so both must run while the text is still
    // in reading order; the reordering comes last.
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), str.data());
    // The whole text is one line: line breaks move with the characters, so the lines come out reversed.
    if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr) == 0) {
        return std::string(text);
    }
    // Removed only now, because types, levels and joining run parallel to str by index and an
    // earlier removal would shift them apart.
    std::erase(str, kLigatureFiller);
    return Encode(str);
}

std::string ModelagemDeTexto::OrdemDasLinhas(std::string shaped, std::vector<std::string>& quebra) {
    // A text of one line leaves quebra as the caller passed it; otherwise quebra ends up with the
    // lines in their incoming order.
    if (shaped.find('\n') == std::string::npos) return shaped;
    quebra.clear();
    size_t start = 0;
    for (;;) {
        const size_t end = shaped.find('\n', start);
        if (end == std::string::npos) {
            quebra.emplace_back(shaped.substr(start));
            break;
        }
        quebra.emplace_back(shaped.substr(start, end - start));
        start = end + 1;
    }
    // Only two to five lines are turned round; a longer text is returned in the order it came,
    // with quebra filled all the same.
    if (quebra.size() < 2 || quebra.size() > 5) return shaped;
    std::string joined;
    joined.reserve(shaped.size());
    // "c\nb\na" becomes "a\nb\nc". The index is unsigned, so it is tested before it is decremented
    // and never passes below 0.
    for (size_t i = quebra.size(); i-- > 0;) {
        joined += quebra[i];
        if (i > 0) joined.push_back('\n');
    }
    return joined;
}

std::string ModelagemDeTexto::CorrigeArabe(std::string_view text, std::vector<std::string>& quebra) {
    return OrdemDasLinhas(FormaArabe(text), quebra);
}

std::string ModelagemDeTexto::CorrigeHindi(std::string_view text) {
    Codepoints str = Decode(text);
    bool moved = false;
    // Starts at 1, since a sign in first place has no consonant to move before.
    for (size_t i = 1; i < str.size(); ++i) {
        if (str[i] != kVowelSignI) continue;
        // Walk back over the cluster: C [nukta] (virama C [nukta])*.
        size_t j = i;
        if (j > 0 && str[j - 1] == kNukta) --j;
        // A sign that does not follow a consonant stays where it is.
        if (j == 0 || !IsDevanagariConsonant(str[j - 1])) continue;
        size_t start = j - 1;
        for (;;) {
            size_t k = start;
            // Another step back needs a virama and at least one code point before it, hence 2.
            if (k < 2 || str[k - 1] != kVirama) break;
            k -= 1;  // at the virama
            size_t c = k;
            if (c > 0 && str[c - 1] == kNukta) --c;
            if (c == 0 || !IsDevanagariConsonant(str[c - 1])) break;
            start = c - 1;
        }
        for (size_t m = i; m > start; --m)
            str[m] = str[m - 1];
        str[start] = kVowelSignI;
        moved = true;
    }
    // Without a move the original bytes are returned, so text that needs no correction is not
    // altered by decoding and encoding.
    return moved ? Encode(str) : std::string(text);
}

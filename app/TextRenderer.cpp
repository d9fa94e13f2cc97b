/*
 * Turns a label's text into one finished picture and queues it as a textured quad. Draw settles
 * the font size and asks the atlas for the picture; when it is not there, the text is split into
 * lines and then runs of one font, colour and script, the runs are rendered to a coverage mask and
 * an optional markup layer, and effect, label colour and markup are blended and stored. Fitted
 * sizes and masks are cached under text keys and marked when used. EndFrame belongs after a
 * frame's draws: it drops what went unmarked and clears the marks for the next frame.
 */
#include "app/TextRenderer.h"

#if BRIMVALE_HAVE_SDL

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace app {
namespace {

// Each entry is one font of the chain, tried in this order for every character; the first path of an entry
// that exists is used. Debian's packages: fonts-dejavu-core, fonts-lohit-deva, fonts-droid-fallback. Of the
// two Droid fallbacks, the full one has more Chinese and lacks Hangul, which the other has: Korean needs
// both.
const std::vector<std::vector<const char*>> kChain = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
     "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf"},
    {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
    {"/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf"},
};

// Decodes one UTF-8 code point at `at`, moving `at` past it; a broken sequence gives U+FFFD and one byte.
uint32_t NextCodePoint(std::string_view s, size_t& at) {
    // Needs `at` inside the string. The lead byte's high bits give the count of bytes to follow,
    // with 4 standing for a byte that cannot lead. For C3 A9 one byte follows, the mask 0x3F >> 1
    // keeps 3 of the lead, and 3 << 6 | 0x29 gives U+00E9.
    const auto c = static_cast<unsigned char>(s[at]);
    const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
    if (extra == 4 || at + extra >= s.size()) {
        ++at;
        return extra == 0 ? c : 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    for (size_t i = 1; i <= extra; ++i) {
        const auto cc = static_cast<unsigned char>(s[at + i]);
        // Only the lead byte is skipped here, so the byte that broke the sequence is decoded
        // afresh: an ASCII letter after a cut-off sequence is kept.
        if ((cc & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    at += extra + 1;
    return cp;
}

SDL_Color Byte(const engine::Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == 0x3000;
}

// Scripts written without spaces: a line may break after any of their characters.
bool BreaksAnywhere(uint32_t cp) {
    // Kana, Chinese ideographs and full-width forms. Hangul is not among the ranges, so Korean
    // wraps at its spaces.
    return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Spaces and punctuation: they take the direction of the text around them (digits do not: they stay
// left to right inside Arabic).
bool IsNeutral(uint32_t cp) {
    // In ASCII all but digits and letters is neutral. Past it only general punctuation and the
    // ideographic space are, and both take three bytes in UTF-8, which Reversed relies on.
    if (cp < 0x80) return !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
    return (cp >= 0x2000 && cp <= 0x206F) || cp == 0x3000;
}

bool IsArabicLetter(uint32_t cp) {
    // The presentation forms (U+FB50 and up) are left out on purpose of the direction test: they
    // count as ordinary letters, so ReadsRightToLeft answers false at the first of them.
    return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF);
}

bool IsDevanagari(uint32_t cp) {
    return cp >= 0x0900 && cp <= 0x097F;
}

bool IsDevanagariLetter(uint32_t cp) {
    // Independent vowels and consonants, plus the nukta U+093C, which may stand between a
    // consonant and its vowel sign.
    return (cp >= 0x0904 && cp <= 0x0939) || (cp >= 0x0958 && cp <= 0x0961) || cp == 0x093C;
}

// Devanagari in logical order: the vowel sign i (U+093F) always follows its consonant. The game's own
// correction for engines without shaping moves it in front, so one at a word's start marks a corrected text.
bool IsLogicalDevanagari(std::string_view line) {
    bool any = false;
    // Starting from a space makes a vowel sign at the very start of the line count as misplaced.
    // U+0915 U+093F gives true, U+093F U+0915 gives false, and a line with no Devanagari gives
    // false.
    uint32_t previous = ' ';
    for (size_t at = 0; at < line.size();) {
        const uint32_t cp = NextCodePoint(line, at);
        any = any || IsDevanagari(cp);
        if (cp == 0x093F && !IsDevanagariLetter(previous)) return false;
        previous = cp;
    }
    return any;
}

// The direction a line reads in, from its first letter (digits and punctuation have none). Letters the
// game already turned into presentation forms are in drawing order: such a line reads left to right.
bool ReadsRightToLeft(std::string_view line) {
    for (size_t at = 0; at < line.size();) {
        const uint32_t cp = NextCodePoint(line, at);
        if (IsArabicLetter(cp)) return true;
        // Neutrals and digits are passed over, so "+60%" followed by an Arabic word still reads
        // right to left, while a line of digits and punctuation alone ends in false.
        if (!IsNeutral(cp) && !(cp >= '0' && cp <= '9')) return false;
    }
    return false;
}

// Punctuation read right to left: its characters in reverse, brackets turned round.
std::string Reversed(std::string_view text) {
    // Works on whole code points, since reversing bytes would break the multi-byte ones. "(+ "
    // becomes " +)".
    std::vector<uint32_t> cps;
    for (size_t at = 0; at < text.size();)
        cps.push_back(NextCodePoint(text, at));
    std::string out;
    for (auto it = cps.rbegin(); it != cps.rend(); ++it) {
        uint32_t cp = *it;
        switch (cp) {
            case '(':
                cp = ')';
                break;
            case ')':
                cp = '(';
                break;
            case '[':
                cp = ']';
                break;
            case ']':
                cp = '[';
                break;
            default:
                break;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            // Neutrals past ASCII are the general punctuation block: three bytes.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace

// Takes the runs in reading order and leaves them in drawing order, left to right. "+60% " before
// an Arabic word is cut into "+", "60%" and " ", and the line comes out as the word, " ", "60%",
// "+".
void TextRenderer::RightToLeft(std::vector<Run>& runs) {
    // A left-to-right run (numbers, Latin) gives the spaces and punctuation at its ends to the line: before
    // or after a number among Arabic they read right to left ("+" of "+60%" ends up on the number's right,
    // where the reader meets it first). A percent sign belongs to its number.
    struct Piece {
        Run run;
        bool leftToRight;
    };
    auto outside = [](uint32_t cp) { return IsNeutral(cp) && cp != '%'; };
    std::vector<Piece> pieces;
    for (Run& r : runs) {
        // An Arabic run moves as a whole with its text still in reading order; the right-to-left
        // direction that Shape sets on the font turns its characters round when it is drawn.
        if (r.shaping == Shaping::Arabic) {
            pieces.push_back({std::move(r), false});
            continue;
        }
        // The run's core: from its first letter or digit to the end of its last.
        size_t first = r.text.size(), last = 0;
        // Byte positions: `first` is where the core starts and `last` is one past its end. For
        // "+60% " they are 1 and 4; if nothing belongs to the core, `first` stays at the text's
        // size.
        for (size_t i = 0; i < r.text.size();) {
            const size_t before = i;
            if (!outside(NextCodePoint(r.text, i))) {
                first = std::min(first, before);
                last = i;
            }
        }
        if (first == r.text.size()) {  // punctuation alone reads with the line
            r.text = Reversed(r.text);
            pieces.push_back({std::move(r), false});
            continue;
        }
        // Copies, so that the ends keep the run's font, colour and script. Both are cut before the
        // run's own text is narrowed to the core, as their positions count from the full text.
        Run lead = r, trail = r;
        lead.text = Reversed(std::string_view(r.text).substr(0, first));
        trail.text = Reversed(std::string_view(r.text).substr(last));
        r.text = r.text.substr(first, last - first);
        if (!lead.text.empty()) pieces.push_back({std::move(lead), false});
        pieces.push_back({std::move(r), true});
        if (!trail.text.empty()) pieces.push_back({std::move(trail), false});
    }
    // Right to left: the pieces in reverse, each left-to-right stretch kept in its own order.
    std::reverse(pieces.begin(), pieces.end());
    // Two left-to-right pieces can be neighbours when a number or a Latin phrase changes font or
    // colour. A 1 2 B is B 2 1 A after the first reversal, and turning the stretch back gives B 1
    // 2 A.
    for (size_t i = 0; i < pieces.size();) {
        size_t j = i;
        while (j < pieces.size() && pieces[j].leftToRight)
            ++j;
        std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                     pieces.begin() + static_cast<std::ptrdiff_t>(j));
        // With no stretch at i, j equals i, and the step of one keeps the loop moving.
        i = j == i ? i + 1 : j;
    }
    runs.clear();
    for (Piece& p : pieces)
        runs.push_back(std::move(p.run));
}

TextRenderer::Shaping TextRenderer::ScriptOf(uint32_t cp, Shaping previous, bool logicalDevanagari) {
    // A neutral joins the script before it, so the space between two Arabic words does not split
    // their run. Devanagari already put in drawing order gets no shaping, which would move its
    // vowel signs a second time.
    if (IsArabicLetter(cp)) return Shaping::Arabic;
    if (IsDevanagari(cp)) return logicalDevanagari ? Shaping::Devanagari : Shaping::None;
    return IsNeutral(cp) ? previous : Shaping::None;
}

// The same split and reordering as Runs, but by script alone: no font is opened and no colour
// looked up, so it can be used without any font installed.
std::vector<std::string> TextRenderer::DrawOrder(std::string_view line) {
    std::vector<Run> runs;
    const bool logicalDevanagari = IsLogicalDevanagari(line);
    for (size_t at = 0; at < line.size();) {
        const size_t begin = at;
        const uint32_t cp = NextCodePoint(line, at);
        const Shaping shaping =
            ScriptOf(cp, runs.empty() ? Shaping::None : runs.back().shaping, logicalDevanagari);
        if (runs.empty() || runs.back().shaping != shaping) runs.push_back({0, {}, {}, true, shaping});
        runs.back().text.append(line.substr(begin, at - begin));
    }
    if (ReadsRightToLeft(line)) RightToLeft(runs);
    std::vector<std::string> texts;
    for (Run& r : runs)
        texts.push_back(std::move(r.text));
    return texts;
}

void TextRenderer::Shape(TTF_Font* font, Shaping shaping) {
    // Script and direction are settings of the font object, and Font hands the same object to all
    // users of a size. Width and Compose therefore set None again after each run. "Zzzz" is the
    // ISO 15924 code for an unknown script.
    switch (shaping) {
        case Shaping::None:
            TTF_SetFontScriptName(font, "Zzzz");
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
            break;
        case Shaping::Arabic:
            TTF_SetFontScriptName(font, "Arab");
            TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            break;
        case Shaping::Devanagari:
            TTF_SetFontScriptName(font, "Deva");
            TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
            break;
    }
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, DrawBatch* batch) : renderer_(renderer), batch_(batch) {
    if (!batch_) {
        // With no batch given, the renderer owns one and Draw flushes it after each label. The
        // batch must be in place before the atlas is made, since the atlas keeps a reference to
        // it.
        ownBatch_ = std::make_unique<DrawBatch>(renderer);
        batch_ = ownBatch_.get();
    }
    atlas_ = std::make_unique<TextAtlas>(renderer, *batch_);
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        engine::Log::Warning(std::string("front end: no text: ") + TTF_GetError());
        return;
    }
    for (const auto& choices : kChain) {
        for (const char* path : choices) {
            std::error_code ec;
            // The error_code form reports a path that cannot be examined as not a file, where the
            // other form would throw.
            if (std::filesystem::is_regular_file(path, ec)) {
                chain_.emplace_back(path);
                // One path for each entry. An entry with no file present takes no place in chain_,
                // so indices into chain_ need not match those of kChain.
                break;
            }
        }
    }
    if (chain_.empty()) engine::Log::Warning("front end: no font found; texts are not drawn");
}

TextRenderer::~TextRenderer() {
    // The atlas goes first, while the batch it refers to still exists. Fonts must be closed before
    // TTF_Quit, and those that failed to open are kept as null, hence the test.
    atlas_.reset();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttf_) TTF_Quit();
}

// Returns a cached font, or null if it could not be opened. `index` must be below chain_.size().
TTF_Font* TextRenderer::Font(size_t index, int px) {
    auto key = std::make_pair(index, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(chain_[index].c_str(), px);
    if (!font) engine::Log::Warning("front end: cannot open font " + chain_[index] + ": " + TTF_GetError());
    // A failure is stored too, so a font that does not open is tried and logged once for each
    // size, not at every character.
    fonts_[key] = font;
    return font;
}

std::vector<uint32_t> TextRenderer::MissingGlyphs(std::string_view text) {
    constexpr int kProbeSize = 24;  // any size: a face has its glyphs at every size
    std::vector<uint32_t> missing;
    for (size_t at = 0; at < text.size();) {
        const uint32_t cp = NextCodePoint(text, at);
        // Control characters, zero-width and direction marks, the byte order mark and variation
        // selectors have no picture of their own, so a font without them lacks nothing.
        if (cp < 0x20 || (cp >= 0x200B && cp <= 0x200F) || cp == 0xFEFF || (cp >= 0xFE00 && cp <= 0xFE0F))
            continue;
        bool drawn = false;
        for (size_t i = 0; i < chain_.size() && !drawn; ++i) {
            TTF_Font* f = Font(i, kProbeSize);
            drawn = f && TTF_GlyphIsProvided32(f, cp);
        }
        // Each code point is listed once, in order of first appearance.
        if (!drawn && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

std::vector<TextRenderer::Run> TextRenderer::Runs(std::string_view line, size_t lineStart,
                                                  const TextDraw& text, int px) {
    // `line` is a stretch of text.text and `lineStart` its byte offset there, because the markup
    // spans count bytes of the whole text. A new run begins whenever font, script or markup colour
    // changes.
    std::vector<Run> runs;
    const engine::Color* spanColour = nullptr;
    size_t span = 0;
    const bool logicalDevanagari = IsLogicalDevanagari(line);
    for (size_t at = 0; at < line.size();) {
        const size_t begin = at;
        const uint32_t cp = NextCodePoint(line, at);
        const Shaping shaping =
            ScriptOf(cp, runs.empty() ? Shaping::None : runs.back().shaping, logicalDevanagari);
        // The markup colour of this byte.
        const size_t absolute = lineStart + begin;
        bool base = true;
        engine::Color colour = text.colour;
        if (text.spans) {
            // `span` only moves forward, which relies on spans sorted by position. The end is
            // exclusive: a span from 3 to 6 colours bytes 3, 4 and 5.
            while (span < text.spans->size() && (*text.spans)[span].end <= absolute)
                ++span;
            if (span < text.spans->size() && (*text.spans)[span].begin <= absolute) {
                spanColour = &(*text.spans)[span].color;
                const engine::Color& c = *spanColour;
                // A span in the markup's base colour counts as plain text: it takes the label's
                // colour and goes into the mask, not the markup layer.
                base = c.r == text.spanBase.r && c.g == text.spanBase.g && c.b == text.spanBase.b;
                if (!base) colour = c;
            }
        }
        // The run's font goes on while it has the glyph (spaces and marks stay with their neighbours).
        size_t font = runs.empty() ? 0 : runs.back().font;
        TTF_Font* current = Font(font, px);
        if (!current || !TTF_GlyphIsProvided32(current, cp)) {
            // The search restarts at the head of the chain, so the earliest font with the glyph
            // wins. If none has it, the character stays in the current font.
            for (size_t i = 0; i < chain_.size(); ++i) {
                TTF_Font* f = Font(i, px);
                if (f && TTF_GlyphIsProvided32(f, cp)) {
                    font = i;
                    break;
                }
            }
        }
        const SDL_Color sdl = Byte(colour);
        // Colours are compared for markup runs alone, as base runs all carry the label's colour.
        if (runs.empty() || runs.back().font != font || runs.back().base != base ||
            runs.back().shaping != shaping ||
            (!base && (runs.back().colour.r != sdl.r || runs.back().colour.g != sdl.g ||
                       runs.back().colour.b != sdl.b))) {
            runs.push_back({font, {}, sdl, base, shaping});
        }
        runs.back().text.append(line.substr(begin, at - begin));
    }
    // Reordering waits until the whole line is split, because span lookup and the script of
    // neutrals both depend on reading order.
    if (ReadsRightToLeft(line)) RightToLeft(runs);
    return runs;
}

int TextRenderer::Width(const std::vector<Run>& runs, int px) {
    int total = 0;
    for (const Run& r : runs) {
        int w = 0, h = 0;
        TTF_Font* f = Font(r.font, px);
        if (!f) continue;
        // Measured with the shaping it will be drawn with, since joined Arabic or Devanagari
        // glyphs can differ in width from the separate ones. A run whose font did not open counts
        // as zero, just as Compose leaves it out.
        Shape(f, r.shaping);
        if (TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0) total += w;
        Shape(f, Shaping::None);
    }
    return total;
}

std::vector<std::vector<TextRenderer::Run>> TextRenderer::Layout(const TextDraw& text, int px) {
    std::vector<std::vector<Run>> lines;
    size_t start = 0;
    for (;;) {
        // Without a further newline, find returns npos and the minimum turns it into the text's
        // end. A text ending in a newline gives one more, empty line.
        const size_t end = std::min(text.text.find('\n', start), text.text.size());
        std::string_view line = text.text.substr(start, end - start);
        // Greedy word wrap at the label's width: break at spaces, or anywhere in scripts without them.
        while (text.wrapWidth > 0.0f && !line.empty()) {
            if (static_cast<float>(Width(Runs(line, start, text, px), px)) <= text.wrapWidth) break;
            // Byte positions in the line: `lastBreak` is the latest place it may break, `fit` the
            // end of the longest start that is no wider than the label.
            size_t lastBreak = 0;
            size_t fit = 0;
            for (size_t at = 0; at < line.size();) {
                const size_t before = at;
                const uint32_t cp = NextCodePoint(line, at);
                if (IsSpace(cp)) {
                    lastBreak = before;
                } else if (BreaksAnywhere(cp) && before > 0) {
                    lastBreak = before;
                }
                // Tested after lastBreak is set, so a space that itself overflows is still a place
                // to break: in "ab cd" with room for "ab" alone, both values are 2 and the line is
                // cut there.
                if (static_cast<float>(Width(Runs(line.substr(0, at), start, text, px), px)) > text.wrapWidth)
                    break;
                fit = at;
            }
            // A word wider than the label has no break before the overflow, so it is cut after the
            // last character that fits.
            size_t cut = lastBreak > 0 && lastBreak <= fit ? lastBreak : std::max<size_t>(fit, 1);
            // Nothing would be left for another line, so the rest is added whole below.
            if (cut >= line.size()) break;
            lines.push_back(Runs(line.substr(0, cut), start, text, px));
            // Spaces at the break are dropped, so the next line does not begin indented.
            size_t next = cut;
            while (next < line.size() && line[next] == ' ')
                ++next;
            // `start` moves with the line to keep span positions right. For "ab cd" cut at 2, the
            // space is skipped and start becomes 3, the byte of "c" in the full text.
            start += next;
            line = line.substr(next);
        }
        lines.push_back(Runs(line, start, text, px));
        if (end >= text.text.size()) break;
        start = end + 1;
    }
    return lines;
}

// With `mask` every run is drawn white; without it only the markup runs show, in their colours.
// The caller frees the returned surface, which is null when there is nothing to show.
SDL_Surface* TextRenderer::Compose(const std::vector<std::vector<Run>>& lines, int px, TextDraw::Align align,
                                   bool mask) {
    struct Piece {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Piece> pieces;
    int width = 0, y = 0;
    std::vector<std::pair<size_t, int>> lineWidths;  // first piece, width
    for (const auto& runs : lines) {
        // The tallest ascent of the line must be known before any run is placed, hence two passes
        // over the runs.
        int ascent = 0, height = 0;
        for (const Run& r : runs) {
            if (TTF_Font* f = Font(r.font, px)) {
                ascent = std::max(ascent, TTF_FontAscent(f));
                height = std::max(height, TTF_FontLineSkip(f));
            }
        }
        // An empty line has no run to give it a height, so it takes the first font's and keeps its
        // row.
        if (height == 0)
            if (TTF_Font* f = Font(0, px)) height = TTF_FontLineSkip(f);
        const size_t first = pieces.size();
        int x = 0;
        for (const Run& r : runs) {
            TTF_Font* f = Font(r.font, px);
            if (!f || r.text.empty()) continue;
            const SDL_Color colour = mask || r.base ? SDL_Color{255, 255, 255, 255} : r.colour;
            Shape(f, r.shaping);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), colour);
            Shape(f, Shaping::None);
            if (!s) continue;
            // The markup layer holds the markup colours alone: text in the label's own colour is the
            // mask's, drawn in `colour`.
            if (!mask && r.base) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
            // Puts all fonts on one baseline: with ascents of 20 and 16 in a line, the second run
            // starts 4 pixels lower.
            pieces.push_back({s, x, y + ascent - TTF_FontAscent(f)});
            x += s->w;
        }
        lineWidths.emplace_back(first, x);
        width = std::max(width, x);
        y += height;
    }
    // Lines may have height but no width, when no run could be rendered; the pieces are still
    // freed.
    if (width == 0 || y == 0) {
        for (Piece& p : pieces)
            SDL_FreeSurface(p.surface);
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    for (size_t line = 0; line < lineWidths.size(); ++line) {
        const size_t first = lineWidths[line].first;
        // A line's pieces end where the next line's begin. An empty line has the same first index
        // as the one after it, so its range is empty.
        const size_t last = line + 1 < lineWidths.size() ? lineWidths[line + 1].first : pieces.size();
        // In a picture 100 wide, a line of 70 has a slack of 30: shifted by 0 at the left, 15
        // centred and 30 at the right.
        const int slack = width - lineWidths[line].second;
        const int shift = align == TextDraw::Align::Left    ? 0
                          : align == TextDraw::Align::Right ? slack
                                                            : slack / 2;
        for (size_t i = first; i < last; ++i) {
            Piece& p = pieces[i];
            // Without a target surface the loop still runs, because it is what frees the pieces.
            if (out) {
                // Runs sit side by side: copying keeps each glyph's own coverage.
                SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
                SDL_Rect dst{p.x + shift, p.y, p.surface->w, p.surface->h};
                SDL_BlitSurface(p.surface, nullptr, out, &dst);
            }
            SDL_FreeSurface(p.surface);
        }
    }
    return out;
}

// Names all that shapes the mask and the markup layer. The label's own colour is absent: the mask
// holds coverage only, so labels that differ just in colour or effect share one.
std::string TextRenderer::LayoutKey(const TextDraw& text, int px) {
    std::string key = std::to_string(px) + "/" + std::to_string(static_cast<int>(text.wrapWidth)) + "/" +
                      std::to_string(static_cast<int>(text.align)) + "/";
    // Markup colours are part of the picture.
    if (text.spans) {
        for (const auto& s : *text.spans) {
            key += std::to_string(s.begin) + ":" + s.color.ToHex() + ",";
        }
        key += text.spanBase.ToHex() + "/";
    }
    key.append(text.text);
    return key;
}

const TextRenderer::Rendered* TextRenderer::Render(const TextDraw& text, const std::string& key) {
    // The same clamp as in Draw, so the size drawn is the size named in the key.
    const int px = std::clamp(text.pixelSize, 4, 256);
    Rendered& r = cache_[key];
    r.used = true;
    // A width of 0 marks an entry just made, above 0 a finished one, and -1 a text known to show
    // nothing.
    if (r.w != 0) return r.w > 0 ? &r : nullptr;
    const auto lines = Layout(text, px);
    bool coloured = false;
    for (const auto& line : lines)
        for (const Run& run : line)
            coloured = coloured || !run.base;
    SDL_Surface* mask = Compose(lines, px, text.align, true);
    if (!mask) {
        r.w = -1;  // nothing to show: remembered, so it is not laid out again every frame
        return nullptr;
    }
    r.w = mask->w;
    r.h = mask->h;
    r.mask.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    for (int y = 0; y < r.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) +
                                                            static_cast<ptrdiff_t>(y) * mask->pitch);
        // The top byte of an ARGB8888 pixel is its alpha, which for white text is the glyph's
        // coverage. Rows are reached through the pitch, since a surface may pad them.
        for (int x = 0; x < r.w; ++x)
            r.mask[static_cast<size_t>(y) * static_cast<size_t>(r.w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(mask);
    if (coloured) {
        if (SDL_Surface* s = Compose(lines, px, text.align, false)) {
            // Draw indexes both layers with the mask's size. On a mismatch the colours stay empty
            // and the label is drawn in its own colour.
            if (s->w == r.w && s->h == r.h) {
                r.colours.resize(r.mask.size());
                for (int y = 0; y < r.h; ++y)
                    std::memcpy(&r.colours[static_cast<size_t>(y) * static_cast<size_t>(r.w)],
                                static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                                static_cast<size_t>(r.w) * 4);
            }
            SDL_FreeSurface(s);
        }
    }
    return &r;
}

int TextRenderer::FittedSize(const TextDraw& text) {
    if (text.fitWidth <= 0.0f) return text.pixelSize;
    const std::string key = LayoutKey(text, text.pixelSize) + "|" + std::to_string(text.fitWidth);
    // References into the cached pair: a size of 0 means not measured yet.
    auto& [size, used] = fits_[key];
    used = true;
    if (size > 0) return size;
    int widest = 0;
    for (const auto& line : Layout(text, text.pixelSize))
        widest = std::max(widest, Width(line, text.pixelSize));
    size = text.pixelSize;
    if (static_cast<float>(widest) > text.fitWidth)
        size = std::max(1, static_cast<int>(std::floor(static_cast<float>(text.pixelSize) * text.fitWidth /
                                                       static_cast<float>(widest))));
    return size;
}

namespace {

// Gathers one pixel's layers from the bottom up: each call to Under puts a new colour on top, so
// the order of calls is the stacking order. Premultiplied colours can be stacked without dividing
// at each step.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
    // This layer under one of colour c at coverage a (SDL's blending, one layer over another).
    void Under(float cr, float cg, float cb, float ca) {
        r = cr * ca + r * (1 - ca);
        g = cg * ca + g * (1 - ca);
        b = cb * ca + b * (1 - ca);
        a = ca + a * (1 - ca);
    }
};

uint32_t Straight(const Premultiplied& p) {
    // A clear pixel has no colour to recover, and dividing by its alpha would be a division by
    // zero. Otherwise white at half coverage, held as 0.5 in all four fields, becomes 0x80FFFFFF.
    if (p.a <= 0.0f) return 0;
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(p.a) << 24 | byte(p.r / p.a) << 16 | byte(p.g / p.a) << 8 | byte(p.b / p.a);
}

}  // namespace

void TextRenderer::Draw(const TextDraw& text, const SDL_FRect& rect) {
    // A label scaled to nothing (a countdown shrunk away by its tab) draws nothing, whatever its font.
    if (!ready() || text.text.empty() || text.alpha <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    // Works on a copy, so the caller's label keeps the size it asked for. The rest of the key and
    // the layout use the fitted one.
    TextDraw fitted = text;
    fitted.pixelSize = FittedSize(text);
    const std::string layout = LayoutKey(fitted, std::clamp(fitted.pixelSize, 4, 256));

    using engine::ui::LabelEffect;
    // Whole pixels, as the window draws them; interface y is up, render y down.
    const int ox = static_cast<int>(std::lround(text.effectOffset.x));
    const int oy = static_cast<int>(std::lround(-text.effectOffset.y));
    std::vector<std::pair<int, int>> offsets;
    switch (text.effect) {
        case LabelEffect::None:
            break;
        case LabelEffect::Shadow:
            offsets = {{ox, oy}};
            break;
        case LabelEffect::Outline:
            offsets = {{ox, oy}, {-ox, oy}, {ox, -oy}, {-ox, -oy}};
            break;
        case LabelEffect::Outline8:
            offsets = {{ox, oy}, {-ox, oy}, {ox, -oy}, {-ox, -oy}, {ox, 0}, {-ox, 0}, {0, oy}, {0, -oy}};
            break;
    }
    // The picture grows by these margins on both sides, even for a shadow that falls to one side,
    // so the text stays at its centre. An offset of 2 and 1 makes a text of 50 x 20 a picture of
    // 54 x 22.
    const int mx = offsets.empty() ? 0 : std::abs(ox), my = offsets.empty() ? 0 : std::abs(oy);
    const SDL_Color c = Byte(text.colour), e = Byte(text.effectColour);
    auto alphaByte = [](float a) { return std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f); };
    // Holds whatever changes the pixels. text.alpha is left out because it is applied to the quad,
    // so a fading label reuses one picture; the effect's colour is added only when there is an
    // effect.
    std::string key = layout + "|" + std::to_string(static_cast<int>(text.effect)) + "," +
                      std::to_string(ox) + "," + std::to_string(oy) + "," + std::to_string(c.r) + "," +
                      std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                      std::to_string(alphaByte(text.colour.a));
    if (!offsets.empty())
        key += "," + std::to_string(e.r) + "," + std::to_string(e.g) + "," + std::to_string(e.b) + "," +
               std::to_string(alphaByte(text.effectColour.a));

    const TextAtlas::Entry* picture = atlas_->Find(key);
    int w = 0, h = 0;
    if (picture) {
        // A hit skips layout and blending altogether, so the text's size is recovered by taking
        // the margins off again.
        w = picture->w - 2 * mx;
        h = picture->h - 2 * my;
    } else {
        const Rendered* r = Render(fitted, layout);
        if (!r) return;
        w = r->w;
        h = r->h;
        // The layers as the label shows them: the effect's copies, the label's colour, the markup colours.
        const int pw = w + 2 * mx, ph = h + 2 * my;
        std::vector<uint32_t> pixels(static_cast<size_t>(pw) * static_cast<size_t>(ph));
        const float ca = std::clamp(text.colour.a, 0.0f, 1.0f),
                    ea = std::clamp(text.effectColour.a, 0.0f, 1.0f);
        const float cr = c.r / 255.0f, cg = c.g / 255.0f, cb = c.b / 255.0f;
        const float er = e.r / 255.0f, eg = e.g / 255.0f, eb = e.b / 255.0f;
        // Zero outside the mask, because the margins and the shifted copies both ask for pixels
        // beyond its edges.
        auto coverage = [&](int x, int y) {
            return x < 0 || y < 0 || x >= w || y >= h
                       ? 0.0f
                       : r->mask[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] /
                             255.0f;
        };
        for (int y = 0; y < ph; ++y) {
            for (int x = 0; x < pw; ++x) {
                Premultiplied p;
                // A copy shifted by dx reads the mask dx further left. With mx and dx both 2, mask
                // column 0 lands in picture column 4, and the label's own column 0 in column 2.
                for (auto [dx, dy] : offsets)
                    if (const float m = coverage(x - mx - dx, y - my - dy); m > 0.0f)
                        p.Under(er, eg, eb, ea * m);
                const int gx = x - mx, gy = y - my;
                if (const float m = coverage(gx, gy); m > 0.0f) {
                    p.Under(cr, cg, cb, ca * m);
                    if (!r->colours.empty()) {
                        const uint32_t s = r->colours[static_cast<size_t>(gy) * static_cast<size_t>(w) +
                                                      static_cast<size_t>(gx)];
                        // The markup layer is scaled by the label's alpha as well, so coloured
                        // words fade along with the rest.
                        if (const float sa = static_cast<float>(s >> 24) / 255.0f * ca; sa > 0.0f)
                            p.Under(((s >> 16) & 0xFF) / 255.0f, ((s >> 8) & 0xFF) / 255.0f,
                                    (s & 0xFF) / 255.0f, sa);
                    }
                }
                pixels[static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x)] =
                    Straight(p);
            }
        }
        // The entry belongs to the atlas, and a later Store may erase it when the page starts
        // again, so the pointer is used at once and not kept.
        picture = atlas_->Store(key, pw, ph, pixels);
        if (!picture) return;
    }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The text is aligned without its margins, so an outline does not shift it. With x 10, width
    // 100 and a centred text of 51, x is 34.5 and rounds to 35; a margin of 2 then puts the
    // picture at 33.
    float x = rect.x + (rect.w - fw) * 0.5f;
    if (text.align == TextDraw::Align::Left) x = rect.x;
    if (text.align == TextDraw::Align::Right) x = rect.x + rect.w - fw;
    const SDL_FRect at{std::round(x) - static_cast<float>(mx),
                       std::round(rect.y + (rect.h - fh) * 0.5f) - static_cast<float>(my),
                       static_cast<float>(picture->w), static_cast<float>(picture->h)};
    const auto alpha = static_cast<Uint8>(alphaByte(text.alpha));
    batch_->AddQuad(picture->texture, at, picture->uv0, picture->uv1, SDL_Color{255, 255, 255, alpha});
    // A batch of its own is sent out after each label. A shared one stays queued, so that labels
    // on the same page can be drawn together.
    if (ownBatch_) batch_->Flush();
}

void TextRenderer::EndFrame() {
    // Entries unused since the last call go, and the others lose their mark and must earn it
    // again. A label found in the atlas does not reach Render, so its mask is dropped here while
    // its picture lives on; a change of colour after that lays the text out anew.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    // Draw asks for the fitted size even when the picture is found, so these entries last as long
    // as the label is drawn.
    for (auto it = fits_.begin(); it != fits_.end();) {
        if (!it->second.second) {
            it = fits_.erase(it);
        } else {
            it->second.second = false;
            ++it;
        }
    }
    atlas_->EndFrame();
}

}  // namespace app

#endif

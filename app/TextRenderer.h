#pragma once

#if BRIMVALE_HAVE_SDL

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/DrawBatch.h"
#include "app/TextAtlas.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"

namespace app {

// One label's text as the front end draws it.
struct TextDraw {
    std::string_view text;                                     // lines broken by '\n'
    const std::vector<engine::ui::TextSpan>* spans = nullptr;  // markup colours, byte ranges of text
    engine::Color spanBase;  // the label's own colour: spans in it take `colour`
    engine::Color colour;    // what the label's own colour is drawn as
    int pixelSize = 12;
    float wrapWidth = 0.0f;  // pixels; 0 keeps the text's own lines
    // Pixels a label that shrinks to its place may take: a wider text is drawn smaller to fit, not wrapped
    // (the engine's own estimate of a text's width, made without fonts, can be short of the real one).
    float fitWidth = 0.0f;
    enum class Align { Left, Center, Right } align = Align::Center;
    engine::ui::LabelEffect effect = engine::ui::LabelEffect::None;
    engine::Color effectColour = engine::Color::black;
    engine::Vector2 effectOffset{1.0f, 1.0f};  // pixels, y up as in the interface
    float alpha = 1.0f;
};

// Draws texts with SDL_ttf through a chain of fonts: each character takes the first font that has its glyph
// (DejaVu for Latin, Cyrillic, Greek and Arabic; Lohit for Devanagari; the two Droid Sans Fallbacks for
// Chinese, Japanese and Korean), so one line can mix scripts. A label's finished picture (its outline or
// shadow, its colour and its markup colours) is made once and kept in the text atlas while it is drawn, so
// that a label costs one quad a frame.
class TextRenderer {
  public:
    // Quads go to batch, in the order they are drawn; without one the renderer has a batch of its own and
    // each Draw hands its quad over at once.
    explicit TextRenderer(SDL_Renderer* renderer, DrawBatch* batch = nullptr);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ready() const { return !chain_.empty(); }
    // The code points of text that no font of the chain can draw: each would show as a box. Line breaks,
    // other controls and the invisible joiners are not looked for.
    std::vector<uint32_t> MissingGlyphs(std::string_view text);
    void Draw(const TextDraw& text, const SDL_FRect& rect);
    // A line's pieces in the order they are drawn, left to right. A line whose first letter is Arabic reads
    // right to left: its pieces go in reverse, numbers and Latin words staying left to right inside, and
    // the spaces and punctuation between a number and Arabic taking the line's direction. Arabic pieces
    // stay in their written order (the shaper lays them out right to left).
    static std::vector<std::string> DrawOrder(std::string_view line);
    // Drops the layouts no Draw asked for since the last call, and the pictures not drawn for a while.
    void EndFrame();

    TextAtlas& atlas() { return *atlas_; }

  private:
    // A laid out text: its glyphs' coverage, and its markup colours when it has some.
    struct Rendered {
        std::vector<uint8_t> mask;      // coverage of every glyph, w x h
        std::vector<uint32_t> colours;  // ARGB of the glyphs in markup colours; empty when none
        int w = 0, h = 0;               // w < 0: nothing to show
        bool used = false;
    };
    // Scripts whose letters harfbuzz must join or reorder. Texts the game shaped itself (Arabic presentation
    // forms in visual order, Devanagari with the vowel sign i moved) are drawn as they are.
    enum class Shaping { None, Arabic, Devanagari };
    struct Run {
        size_t font;  // index in the chain
        std::string text;
        SDL_Color colour;
        bool base;  // in the label's own colour
        Shaping shaping = Shaping::None;
    };
    // The script a code point is shaped in: spaces and punctuation stay in the script of the run they are in,
    // and Devanagari the game corrected itself is drawn as it is.
    static Shaping ScriptOf(uint32_t cp, Shaping previous, bool logicalDevanagari);
    // Sets the font's script and direction for a run (and back to none after it).
    static void Shape(TTF_Font* font, Shaping shaping);
    // The runs of a right-to-left line in drawing order (DrawOrder).
    static void RightToLeft(std::vector<Run>& runs);

    static std::string LayoutKey(const TextDraw& text, int px);
    const Rendered* Render(const TextDraw& text, const std::string& key);
    // The pixel size a label that shrinks to its place is drawn at.
    int FittedSize(const TextDraw& text);
    std::vector<std::vector<Run>> Layout(const TextDraw& text, int px);
    std::vector<Run> Runs(std::string_view line, size_t lineStart, const TextDraw& text, int px);
    int Width(const std::vector<Run>& runs, int px);
    TTF_Font* Font(size_t index, int px);
    SDL_Surface* Compose(const std::vector<std::vector<Run>>& lines, int px, TextDraw::Align align,
                         bool mask);

    SDL_Renderer* renderer_;
    bool ttf_ = false;
    std::vector<std::string> chain_;                     // font files, in fallback order
    std::map<std::pair<size_t, int>, TTF_Font*> fonts_;  // (chain index, pixel size)
    std::unordered_map<std::string, Rendered> cache_;
    std::unordered_map<std::string, std::pair<int, bool>> fits_;  // fitted size, drawn since EndFrame
    std::unique_ptr<DrawBatch> ownBatch_;
    DrawBatch* batch_;
    std::unique_ptr<TextAtlas> atlas_;
};

}  // namespace app

#endif

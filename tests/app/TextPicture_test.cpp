/*
 * Draws labels into a memory surface and judges them by their pixels. Text goes from the
 * TextRenderer into a DrawBatch, from there to SDL's software renderer, and so onto the surface.
 * Labels with an effect are composed once into a picture kept in an atlas, and the tests compare
 * that picture with the same layers drawn one at a time. Because drawing is queued, the batch has
 * to be flushed before pixels or draw counts mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DrawBatch.h"
#include "app/TextRenderer.h"

#if BRIMVALE_HAVE_SDL

namespace {

constexpr int kW = 320, kH = 120;

// A software renderer on a grey surface; texts are drawn through a batch, as the window draws them.
class TextPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
        batch_ = std::make_unique<app::DrawBatch>(renderer_);
        text_ = std::make_unique<app::TextRenderer>(renderer_, batch_.get());
        ASSERT_TRUE(text_->ready()) << "no window font installed (scripts/setup)";
    }
    // The text renderer holds a pointer to the batch, and both use the SDL renderer, so they go in
    // the reverse order of their making. GoogleTest also calls this when an ASSERT in SetUp
    // failed, hence the null checks.
    void TearDown() override {
        text_.reset();
        batch_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // A new frame: what the last one queued goes out first, as the window's frame ends with a flush.
    void Clear() {
        batch_->Flush();
        SDL_SetRenderDrawColor(renderer_, 128, 128, 128, 255);
        SDL_RenderClear(renderer_);
    }
    // Both queues are emptied first, the batch's and then SDL's own; otherwise the surface could
    // still show an older state. Rows are copied one by one because the surface's pitch may be
    // larger than the 320 * 4 = 1280 bytes of a row, while the result is tightly packed.
    std::vector<uint8_t> Picture() {
        batch_->Flush();
        SDL_RenderFlush(renderer_);
        std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            std::copy_n(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, kW * 4,
                        px.begin() + static_cast<ptrdiff_t>(y) * kW * 4);
        return px;
    }
    // The largest gap in a single colour channel. Each fourth byte is alpha and is left out. Both
    // pictures must have the same size, as the loop runs over the first.
    static int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (i % 4 != 3) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        return most;
    }
    static app::TextDraw Label(const char* text, engine::ui::LabelEffect effect) {
        app::TextDraw d;
        d.text = text;
        d.colour = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
        d.pixelSize = 40;
        d.effect = effect;
        d.effectColour = engine::Color(0.1f, 0.0f, 0.3f, 0.8f);
        // The label's offset counts y upwards: (2, 2) puts the shadow at (2, -2) in render pixels,
        // where y grows downwards.
        d.effectOffset = {2.0f, 2.0f};
        return d;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<app::DrawBatch> batch_;
    std::unique_ptr<app::TextRenderer> text_;
};

// The picture drawn in one quad is the label's layers drawn one over another: the effect's copies of the
// glyphs at their offsets, then the glyphs in the label's colour.
TEST_F(TextPictureTest, AnOutlinedLabelIsOneQuadThatLooksLikeItsLayers) {
    using engine::ui::LabelEffect;
    const SDL_FRect rect{20, 20, 280, 80};
    struct Case {
        LabelEffect effect;
        std::vector<std::pair<float, float>> offsets;  // render pixels, y down
    };
    const std::vector<Case> cases = {
        {LabelEffect::Shadow, {{2, -2}}},
        {LabelEffect::Outline, {{2, -2}, {-2, -2}, {2, 2}, {-2, 2}}},
        {LabelEffect::Outline8, {{2, -2}, {-2, -2}, {2, 2}, {-2, 2}, {2, 0}, {-2, 0}, {0, -2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        Clear();
        // Counts from earlier drawing are taken and dropped here. Picture() below flushes the
        // batch, so the next TakeStats sees the composed label's single call.
        batch_->TakeStats();
        text_->Draw(Label("Hey 42!", c.effect), rect);
        const auto composed = Picture();
        EXPECT_EQ(batch_->TakeStats().calls, 1);

        Clear();
        // The reference is built from plain labels: one in the effect's colour at each offset,
        // then the real one on top. The effect's alpha is 0.8, so where two full copies overlap
        // the cover grows to 1 - 0.2 * 0.2 = 0.96, and the composed picture has to show the same
        // build-up. The 3 levels allowed below leave room for rounding.
        app::TextDraw layer = Label("Hey 42!", LabelEffect::None);
        layer.colour = layer.effectColour;
        for (auto [dx, dy] : c.offsets)
            text_->Draw(layer, {rect.x + dx, rect.y + dy, rect.w, rect.h});
        text_->Draw(Label("Hey 42!", LabelEffect::None), rect);
        const auto layered = Picture();
        EXPECT_LE(MaxDifference(composed, layered), 3) << static_cast<int>(c.effect);
        text_->EndFrame();
    }
}

TEST_F(TextPictureTest, ALabelIsComposedOnceWhileItIsShownAndTheFullPageStartsAgain) {
    using engine::ui::LabelEffect;
    const SDL_FRect rect{0, 0, kW, kH};
    for (int frame = 0; frame < 3; ++frame) {
        text_->Draw(Label("SCORE", LabelEffect::Outline8), rect);
        text_->EndFrame();
    }
    EXPECT_EQ(text_->atlas().size(), 1u);
    // A new colour is a new picture.
    app::TextDraw red = Label("SCORE", LabelEffect::Outline8);
    red.colour = engine::Color(1, 0, 0, 1);
    text_->Draw(red, rect);
    EXPECT_EQ(text_->atlas().size(), 2u);
    text_->EndFrame();

    // A counter that changes every frame fills the page; each new picture still shows right.
    app::TextDraw big = Label("", LabelEffect::Outline8);
    big.pixelSize = 60;
    std::string shown;
    // Each number is a new text and so needs a new picture. The loop ends with the first restart
    // of the page; the bound of 5000 keeps it from running forever if none comes, and the ASSERT
    // after it then fails.
    for (int n = 0; text_->atlas().restarts() == 0 && n < 5000; ++n) {
        shown = std::to_string(1000000 + n);
        big.text = shown;
        Clear();
        text_->Draw(big, rect);
        text_->EndFrame();
    }
    ASSERT_GE(text_->atlas().restarts(), 1);
    // This is the frame in which the restart was counted. Since big still holds that frame's
    // number, the layers below redraw the same text.
    const auto afterRestart = Picture();
    // The same layers drawn one by one.
    Clear();
    app::TextDraw layer = big;
    layer.effect = LabelEffect::None;
    layer.colour = layer.effectColour;
    for (auto [dx, dy] : {std::pair{2, -2}, {-2, -2}, {2, 2}, {-2, 2}, {2, 0}, {-2, 0}, {0, -2}, {0, 2}})
        text_->Draw(layer, {rect.x + dx, rect.y + dy, rect.w, rect.h});
    layer.colour = big.colour;
    text_->Draw(layer, rect);
    EXPECT_LE(MaxDifference(afterRestart, Picture()), 3);
}

TEST_F(TextPictureTest, TextOutsideTheMarkupKeepsTheLabelsColour) {
    const std::string shown = "AB";
    const std::vector<engine::ui::TextSpan> spans = {{1, 2, engine::Color(1, 0, 0, 1)}};
    app::TextDraw d = Label("AB", engine::ui::LabelEffect::None);
    d.text = shown;
    d.spans = &spans;
    // Three different colours tell the sources apart. The span turns the B red; the A lies outside
    // it and must come out in the label's blue, not in this green base.
    d.spanBase = engine::Color(0, 1, 0, 1);
    d.colour = engine::Color(0, 0, 1, 1);  // the label's own colour as drawn: blue
    d.align = app::TextDraw::Align::Left;
    Clear();
    text_->Draw(d, {10, 10, 300, 100});
    const auto px = Picture();
    int blue = 0, red = 0, white = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        const int r = px[i], g = px[i + 1], b = px[i + 2];
        // Only nearly pure pixels count. The grey ground of 128 passes none of the three tests,
        // nor does a half-covered edge: blue over grey gives about (64, 64, 191).
        if (b > 200 && r < 60 && g < 60) ++blue;
        if (r > 200 && g < 60 && b < 60) ++red;
        if (r > 200 && g > 200 && b > 200) ++white;
    }
    EXPECT_GT(blue, 50);
    EXPECT_GT(red, 50);
    EXPECT_EQ(white, 0);
}

}  // namespace

#endif

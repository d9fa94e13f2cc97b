/*
 * Feeds a draw batch shapes, textured quads and clip changes, then checks how many draw calls come
 * out and what lands on the surface. Consecutive pieces share a call while texture and clip stay
 * the same; a white texel on the page lets untextured shapes join the page's calls. The batch
 * holds its last pieces until it is flushed, so each test flushes before it reads counts or
 * pixels. The tests are built only with SDL.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DrawBatch.h"

#if BRIMVALE_HAVE_SDL

namespace {

// A software renderer on a small surface, and one texture standing for the text atlas.
class DrawBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // A failure here leaves SetUp early with the textures still null, and TearDown still runs,
        // hence its null checks.
        ASSERT_TRUE(renderer_) << SDL_GetError();
        page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
        other_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
        // 8 by 8 texels make 64 values, and a row is 8 times 4 = 32 bytes, the pitch passed below.
        std::vector<uint32_t> white(64, 0xFFFFFFFFu), blue(64, 0xFF0000FFu);
        SDL_UpdateTexture(page_, nullptr, white.data(), 32);
        SDL_UpdateTexture(other_, nullptr, blue.data(), 32);
    }
    // Textures go before their renderer, which would free them itself, and the surface goes last
    // because the renderer draws into it.
    void TearDown() override {
        if (page_) SDL_DestroyTexture(page_);
        if (other_) SDL_DestroyTexture(other_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    static std::vector<SDL_Vertex> Square(float x, float y, SDL_Color c) {
        const SDL_Vertex a{{x, y}, c, {0, 0}}, b{{x + 8, y}, c, {0, 0}}, d{{x + 8, y + 8}, c, {0, 0}},
            e{{x, y + 8}, c, {0, 0}};
        // Two triangles, six vertices, with the corners on the shared diagonal written twice.
        return {a, b, d, a, d, e};
    }
    // SDL may hold drawing back, so it is flushed before the memory is read. The pitch is in
    // bytes, hence the division by 4 to step in whole pixels.
    uint32_t Pixel(int x, int y) const {
        SDL_RenderFlush(renderer_);
        return static_cast<const uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* page_ = nullptr;
    SDL_Texture* other_ = nullptr;
};

TEST_F(DrawBatchTest, CallsAreCutOnlyWhereTheTextureOrTheClipChanges) {
    struct Case {
        const char* name;
        std::string steps;  // u: an untextured shape, p: a quad of the page, o: another texture, c: a clip
        bool white;         // untextured shapes sample the page's white texel
        int calls;
    };
    // In "upopu" the first two steps share the page, the other texture breaks in, and the last two
    // share the page again: 3 calls. Without the white texel, "upupu" changes texture at each
    // step: 5.
    const Case cases[] = {
        {"shapes alone", "uuuu", false, 1},
        {"shapes between labels, no white texel", "upupu", false, 5},
        {"shapes between labels on the page", "upupu", true, 1},
        {"an image of its own between them", "upopu", true, 3},
        {"a clip", "uucuu", true, 2},
        {"nothing", "", true, 0},
    };
    for (const Case& c : cases) {
        // A new batch for each case, so no texture or count carries over from the one before.
        app::DrawBatch batch(renderer_);
        if (c.white) batch.SetWhite(page_, {0.5f, 0.5f});
        float x = 0;
        for (char step : c.steps) {
            if (step == 'u') batch.AddUntextured(Square(x, 0, {255, 0, 0, 255}));
            if (step == 'p') batch.AddQuad(page_, {x, 8, 8, 8}, {0, 0}, {1, 1}, {255, 255, 255, 255});
            if (step == 'o') batch.AddQuad(other_, {x, 8, 8, 8}, {0, 0}, {1, 1}, {255, 255, 255, 255});
            if (step == 'c') batch.SetClip(SDL_Rect{0, 0, 32, 32});
            x += 8;
        }
        batch.Flush();
        EXPECT_EQ(batch.TakeStats().calls, c.calls) << c.name;
        // Taking the stats also resets them, so a second take finds 0.
        EXPECT_EQ(batch.TakeStats().calls, 0) << c.name;
    }
}

TEST_F(DrawBatchTest, ShapesOnTheWhiteTexelKeepTheirColourAndTheOrderHolds) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    app::DrawBatch batch(renderer_);
    batch.SetWhite(page_, {0.5f, 0.5f});
    batch.AddUntextured(Square(0, 0, {255, 0, 0, 255}));
    // Another texture over the red square's right half, then a green square over both.
    batch.AddQuad(other_, {4, 0, 8, 8}, {0, 0}, {1, 1}, {255, 255, 255, 255});
    batch.AddUntextured(Square(8, 0, {0, 255, 0, 255}));
    batch.Flush();
    auto rgb = [&](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(Pixel(x, y), surface_->format, &r, &g, &b);
        return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    };
    EXPECT_EQ(rgb(2, 4), "255,0,0");
    EXPECT_EQ(rgb(6, 4), "0,0,255");
    // x 10 lies in both the blue quad (4 to 12) and the green square (8 to 16). Red and green
    // share the page, but if green were merged into red's earlier call, blue would cover it here.
    EXPECT_EQ(rgb(10, 4), "0,255,0");
    EXPECT_EQ(rgb(20, 4), "0,0,0");
}

}  // namespace

#endif

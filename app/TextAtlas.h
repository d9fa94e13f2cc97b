#pragma once

#if BRIMVALE_HAVE_SDL

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace app {

class DrawBatch;

// The finished pictures of labels (outline, colours and all), packed in rows on one texture so that the
// labels of a frame, and the widget faces under them (through its white texel), are drawn from one texture.
// A picture is uploaded once and kept while it is drawn; one the page cannot hold gets a texture of its own.
// When the page is full it starts again empty: what is still shown is uploaded again as it is drawn.
class TextAtlas {
  public:
    static constexpr int kPage = 2048;

    // The batch is flushed before the page changes under triangles it still holds.
    TextAtlas(SDL_Renderer* renderer, DrawBatch& batch);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_FPoint uv0{0, 0}, uv1{1, 1};
        int w = 0, h = 0;
        bool own = false;  // a texture of its own, not a place on the page
        uint64_t usedIn = 0;
    };
    // The picture kept under key, or null; a found one counts as drawn this frame.
    const Entry* Find(const std::string& key);
    // Keeps a picture of w x h pixels (ARGB8888, straight alpha, rows of w) under key.
    const Entry* Store(const std::string& key, int w, int h, std::span<const uint32_t> argb);
    // Forgets the pictures not drawn for a while (textures of their own go at once).
    void EndFrame();

    SDL_Texture* page() const { return page_; }
    // An opaque white texel of the page, for shapes drawn without a picture.
    SDL_FPoint whiteUv() const;
    // Times the page was started again (for tests).
    int restarts() const { return restarts_; }
    size_t size() const { return entries_.size(); }

  private:
    struct Shelf {
        int y, h, x;
    };
    bool Place(int w, int h, SDL_Rect& at);
    void Restart();

    SDL_Renderer* renderer_;
    DrawBatch& batch_;
    SDL_Texture* page_ = nullptr;
    std::vector<Shelf> shelves_;
    int top_ = 0;  // first row no shelf takes yet
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 1;
    int restarts_ = 0;
};

}  // namespace app

#endif

#pragma once

#if BRIMVALE_HAVE_SDL

#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

namespace app {

// The window's triangles of a frame, handed to SDL in as few calls as the textures allow: consecutive
// triangles on one texture go out together. Untextured shapes sample a white texel of the text atlas when
// one is set, so that widget faces and the labels on them share one texture and one call.
class DrawBatch {
  public:
    explicit DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture whose texel at uv is opaque white (null: untextured shapes go out on their own).
    void SetWhite(SDL_Texture* texture, SDL_FPoint uv);
    // Shapes without a texture; their texture coordinates are ignored.
    void AddUntextured(std::span<const SDL_Vertex> vertices);
    // Triangles sampling texture.
    void Add(SDL_Texture* texture, std::span<const SDL_Vertex> vertices);
    // A texture's whole picture in rect, uv0 to uv1, in colour (the texture's own colours times it).
    void AddQuad(SDL_Texture* texture, const SDL_FRect& rect, SDL_FPoint uv0, SDL_FPoint uv1,
                 SDL_Color colour);
    // Cuts what follows to clip (none: the whole window); triangles before it go out first.
    void SetClip(const std::optional<SDL_Rect>& clip);
    // Hands what is queued to the renderer (before anything else draws, and before a texture in use changes).
    void Flush();

    // Calls handed to SDL, and triangles, since the last TakeStats().
    struct Stats {
        int calls = 0;
        int triangles = 0;
    };
    Stats TakeStats();

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    SDL_FPoint whiteUv_{0, 0};
    SDL_Texture* texture_ = nullptr;  // of the queued triangles
    std::vector<SDL_Vertex> vertices_;
    std::optional<SDL_Rect> clip_;
    Stats stats_;
};

}  // namespace app

#endif

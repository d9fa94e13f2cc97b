/*
 * Queues coloured triangles in one array and hands them to SDL when the texture, the clip or the
 * white texel changes, or when Flush is called. The queue belongs to one texture and one clip, so
 * each change of state flushes first. Flush also advances the counters that TakeStats reads and
 * resets.
 */
#include "app/DrawBatch.h"

#if BRIMVALE_HAVE_SDL

namespace app {

void DrawBatch::SetWhite(SDL_Texture* texture, SDL_FPoint uv) {
    if (texture == white_ && uv.x == whiteUv_.x && uv.y == whiteUv_.y) return;
    Flush();
    white_ = texture;
    whiteUv_ = uv;
}

void DrawBatch::AddUntextured(std::span<const SDL_Vertex> vertices) {
    if (vertices.empty()) return;
    // texture_ survives a flush, so an empty queue takes its texture afresh; Flush then does
    // nothing.
    if (texture_ != white_ || vertices_.empty()) {
        Flush();
        texture_ = white_;
    }
    const size_t from = vertices_.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Overwrites only the vertices just added; with no white texture their coordinates have no
    // use.
    if (white_)
        for (size_t i = from; i < vertices_.size(); ++i)
            vertices_[i].tex_coord = whiteUv_;
}

void DrawBatch::Add(SDL_Texture* texture, std::span<const SDL_Vertex> vertices) {
    if (vertices.empty()) return;
    if (!texture) {
        AddUntextured(vertices);
        return;
    }
    if (texture_ != texture || vertices_.empty()) {
        Flush();
        texture_ = texture;
    }
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void DrawBatch::AddQuad(SDL_Texture* texture, const SDL_FRect& r, SDL_FPoint uv0, SDL_FPoint uv1,
                        SDL_Color colour) {
    const SDL_Vertex a{{r.x, r.y}, colour, uv0}, b{{r.x + r.w, r.y}, colour, {uv1.x, uv0.y}},
        c{{r.x + r.w, r.y + r.h}, colour, uv1}, d{{r.x, r.y + r.h}, colour, {uv0.x, uv1.y}};
    // Two triangles sharing the diagonal a to c, so a quad adds six vertices.
    const SDL_Vertex quad[6] = {a, b, c, a, c, d};
    Add(texture, quad);
}

void DrawBatch::SetClip(const std::optional<SDL_Rect>& clip) {
    const bool same =
        clip.has_value() == clip_.has_value() &&
        (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
    if (same) return;
    Flush();
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void DrawBatch::Flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    stats_.calls += 1;
    // Three vertices a triangle: one quad counts as two.
    stats_.triangles += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
}

DrawBatch::Stats DrawBatch::TakeStats() {
    Stats s = stats_;
    stats_ = {};
    return s;
}

}  // namespace app

#endif

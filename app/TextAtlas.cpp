#include "app/TextAtlas.h"

#if BRIMVALE_HAVE_SDL

#include <algorithm>
#include <vector>

#include "app/DrawBatch.h"

namespace app {
namespace {

constexpr int kWhite = 4;        // the white block in the page's corner
constexpr int kGap = 1;          // between pictures, so that no sample reaches a neighbour
constexpr uint64_t kKeep = 120;  // frames a picture not drawn stays on the page (a blinking label)

}  // namespace

TextAtlas::TextAtlas(SDL_Renderer* renderer, DrawBatch& batch) : renderer_(renderer), batch_(batch) {
    if (!renderer_) return;
    page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
    if (!page_) return;
    SDL_SetTextureBlendMode(page_, SDL_BLENDMODE_BLEND);
    Restart();
    restarts_ = 0;
}

TextAtlas::~TextAtlas() {
    for (auto& [key, e] : entries_)
        if (e.own) SDL_DestroyTexture(e.texture);
    if (page_) SDL_DestroyTexture(page_);
}

SDL_FPoint TextAtlas::whiteUv() const {
    constexpr float centre = static_cast<float>(kWhite) / 2.0f / static_cast<float>(kPage);
    return {centre, centre};
}

void TextAtlas::Restart() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.own ? std::next(it) : entries_.erase(it);
    shelves_.clear();
    top_ = kWhite + kGap;
    ++restarts_;
    const std::vector<uint32_t> white(kWhite * kWhite, 0xFFFFFFFFu);
    const SDL_Rect corner{0, 0, kWhite, kWhite};
    batch_.Flush();
    SDL_UpdateTexture(page_, &corner, white.data(), kWhite * 4);
}

bool TextAtlas::Place(int w, int h, SDL_Rect& at) {
    const int gw = w, gh = h;
    // The lowest shelf that fits without wasting more than half its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.h >= gh && s.h <= gh * 2 && s.x + gw <= kPage && (!best || s.h < best->h)) best = &s;
    if (!best) {
        if (top_ + gh > kPage) return false;
        // Rows a little taller than asked, so that texts of nearby sizes share them.
        const int rowH = std::min(kPage - top_, gh + gh / 4);
        shelves_.push_back({top_, rowH, 0});
        top_ += rowH;
        best = &shelves_.back();
    }
    at = {best->x, best->y, w, h};
    best->x += gw;
    return true;
}

const TextAtlas::Entry* TextAtlas::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.usedIn = frame_;
    return &it->second;
}

const TextAtlas::Entry* TextAtlas::Store(const std::string& key, int w, int h,
                                         std::span<const uint32_t> argb) {
    if (!renderer_ || w < 1 || h < 1 || argb.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        return nullptr;
    Entry e;
    e.w = w;
    e.h = h;
    e.usedIn = frame_;
    SDL_Rect at;
    // Placed with a clear border of kGap: a page started again still holds older pictures, and a sample a
    // little outside the picture must find nothing.
    const int bw = w + 2 * kGap, bh = h + 2 * kGap;
    const bool fits = page_ && bw <= kPage / 2 && bh <= kPage / 4;
    if (fits && !Place(bw, bh, at)) {
        Restart();
        if (!Place(bw, bh, at)) return nullptr;
    }
    if (fits) {
        std::vector<uint32_t> bordered(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0u);
        for (int y = 0; y < h; ++y)
            std::copy_n(argb.begin() + static_cast<ptrdiff_t>(y) * w, w,
                        bordered.begin() + static_cast<ptrdiff_t>(y + kGap) * bw + kGap);
        // Triangles queued may still sample the place being written.
        batch_.Flush();
        SDL_UpdateTexture(page_, &at, bordered.data(), bw * 4);
        e.texture = page_;
        const float side = static_cast<float>(kPage);
        e.uv0 = {static_cast<float>(at.x + kGap) / side, static_cast<float>(at.y + kGap) / side};
        e.uv1 = {static_cast<float>(at.x + kGap + w) / side, static_cast<float>(at.y + kGap + h) / side};
    } else {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(e.texture, nullptr, argb.data(), w * 4);
        e.own = true;
    }
    auto [it, added] = entries_.insert_or_assign(key, e);
    return &it->second;
}

void TextAtlas::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const uint64_t idle = frame_ - it->second.usedIn;
        if (it->second.own ? idle > 0 : idle > kKeep) {
            if (it->second.own) {
                batch_.Flush();
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace app

#endif

/*
 * Decodes PNG and JPEG bytes into RGBA pixels and hands them to an upload hook that the drawing
 * side may install. LoadImage decodes, uploads, then keeps or drops the pixels; the destructor
 * calls the release hook with the same id if an upload took place. The hooks live in per-engine
 * state, while the id and live counters are shared by the whole process.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

// The decoder only: PNG and JPEG, functions local to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/EngineState.h"

namespace engine {

namespace {

struct Hooks {
    static constexpr std::string_view kStateName = "texture upload hooks";
    Texture2D::UploadHook upload;
    Texture2D::ReleaseHook release;
};

Hooks& TheHooks() {
    return EngineState<Hooks>::Get();
}

}  // namespace

void Texture2D::SetUploadHooks(UploadHook upload, ReleaseHook release) {
    TheHooks() = Hooks{std::move(upload), std::move(release)};
}

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), id_(nextId_++) {
    // Four zero bytes per pixel, so transparent black: a 2 by 3 texture takes 24 bytes. Negative
    // sizes were clamped to 0 and give an empty buffer.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    ++live_;
}

Texture2D::~Texture2D() {
    // Asked without making: a texture may outlive the engine that uploaded it, and the drawing side with it.
    if (auto* hooks = EngineState<Hooks>::Find(); uploaded_ && hooks && hooks->release) hooks->release(id_);
    --live_;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable) {
    // The decoder takes the length as an int, so a longer input is refused rather than cut by the
    // cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // No member has been touched yet, which is what leaves the texture unchanged on failure.
    if (!decoded) return false;
    width_ = w;
    height_ = h;
    if (auto& hooks = TheHooks(); hooks.upload) {
        // The size is set before this call, so the hook can read it from the texture. The span
        // points into the decoder's buffer, freed at the end of this method, so a hook that needs
        // the pixels later must copy them.
        hooks.upload(*this,
                     std::span<const uint8_t>(decoded, static_cast<size_t>(w) * static_cast<size_t>(h) * 4));
        uploaded_ = true;
    }
    if (markNonReadable) {
        pixels_.clear();
        // clear() alone would keep the capacity allocated.
        pixels_.shrink_to_fit();
        readable_ = false;
    } else {
        pixels_.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        readable_ = true;
    }
    stbi_image_free(decoded);
    return true;
}

}  // namespace engine

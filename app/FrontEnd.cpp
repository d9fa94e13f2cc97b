/*
 * Runs the application's window on SDL: it turns SDL events into engine input, draws the world and
 * the interface, saves one screenshot on request and paces the frames. Open builds the window, the
 * renderer and the painters, and hooks texture uploads. PollEvents refreshes the output size that
 * Present then draws with. Present collects the interface before anything is drawn, since an
 * opaque cover lets it skip the world, and then walks the items in order through a shared
 * DrawBatch. Faces painted earlier in that walk decide how later labels are coloured. Without SDL
 * the same methods are stubs and Open returns null.
 */
#include "app/FrontEnd.h"

#include <cstdio>
#include <cstdlib>

#if BRIMVALE_HAVE_SDL

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/AudioOutput.h"
#include "app/DrawBatch.h"
#include "app/ModelPainter.h"
#include "app/TextRenderer.h"
#include "app/WidgetPainter.h"
#include "app/WidgetStyles.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {
namespace {

// Maps an SDL key symbol to the engine's code; a key without a match, the keypad's Enter for one,
// gives None, which PollEvents drops.
engine::KeyCode KeyFromSdl(SDL_Keycode k) {
    using engine::KeyCode;
    // Offsets carry over only while both enumerations keep their letters consecutive: SDLK_c is
    // two past SDLK_a, so it becomes KeyCode::A + 2. The digits and function keys below rely on
    // the same rule.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;  // the back key
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Holds what the window owns and the state of the frame being drawn. It lives on the heap and
// stays at one address, which the upload hooks set in Open depend on.
struct FrontEnd::Impl {
    Config config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    WidgetStyles styles;
    std::unique_ptr<DrawBatch> batch;
    std::unique_ptr<WidgetPainter> painter;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<AudioOutput> audio;
    int outputW = 0, outputH = 0;
    // Deadline of the frame limiter in performance counter ticks; 0 until the first paced Present.
    Uint64 nextFrame = 0;
    bool screenshotSaved = false;
    bool minimised = false;
    std::vector<engine::ui::DrawItem> drawList;
    // The decoded images' copies on the renderer's side (the "upload"), by texture id.
    std::unordered_map<uint64_t, SDL_Texture*> images;
    std::unique_ptr<ModelPainter> models;
    // Seconds the limiter held the last Present back.
    double lastWait = 0.0;
    int lastCalls = 0;

    // The order matters. The hooks go first because they hold a raw pointer to this object.
    // Textures and the helpers built on the renderer go before the renderer, and the painter,
    // which refers to the batch, goes before the batch. Window and renderer are tested for null
    // because Open may drop a half-built Impl.
    ~Impl() {
        engine::Texture2D::SetUploadHooks(nullptr, nullptr);
        for (auto& [id, image] : images)
            SDL_DestroyTexture(image);
        images.clear();
        audio.reset();
        text.reset();
        models.reset();
        painter.reset();
        batch.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Reads the size in pixels, which may differ from the window's size in points on a
    // high-density display.
    void UpdateSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        // A window with no area keeps the last good size, so later divisions and buffers don't see
        // zero.
        if (w < 1 || h < 1) return;
        outputW = w;
        outputH = h;
        if (engine::Screen::width() != w || engine::Screen::height() != h) engine::Screen::SetSize(w, h);
    }

    // Window coordinates (top left, in points) to engine pixels (bottom left).
    engine::Vector2 ToEngine(int x, int y) const {
        // With an 800 by 600 window and a 1600 by 1200 output both scales are 2, so a click at
        // (100, 50) becomes (200, 1200 - 100) = (200, 1100).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(outputW) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(outputH) / static_cast<float>(std::max(wh, 1));
        return {static_cast<float>(x) * sx, static_cast<float>(outputH) - static_cast<float>(y) * sy};
    }

    // Engine pixels (bottom left) to render coordinates (top left).
    SDL_FPoint ToRender(float x, float y) const { return {x, static_cast<float>(outputH) - y}; }

    // A widget's rectangle in render coordinates, through the interface root it belongs to.
    SDL_FRect ScreenRectOf(engine::ui::Widget& w) const {
        engine::ui::Root* root = nullptr;
        if (engine::Transform* t = engine::ui::UiSystem::FindUiRoot(w.transform()))
            root = t->gameObject().GetComponent<engine::ui::Root>();
        // A widget outside any root found this way borrows the first one; with no root at all the
        // static conversion below is used.
        if (!root) root = engine::ui::Root::first();
        // The bounds start inside out so that the first corner sets both ends. The result is the
        // upright box around the four corners, so a rotated widget gets a rectangle larger than
        // itself.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const engine::Vector3& c : w.worldCorners()) {
            engine::Vector2 px =
                root ? root->WorldToScreen(c) : engine::ui::Root::VirtualToScreen({c.x, c.y});
            SDL_FPoint p = ToRender(px.x, px.y);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // What a label reads against: the topmost face drawn so far under its centre.
    struct Face {
        SDL_FRect rect;
        PaintedFace face;
    };
    // Filled by Paint in draw order and cleared by DrawInterface; DrawLabel searches it from the
    // back.
    std::vector<Face> faces;
    // Sprite names already warned about. It is kept across frames, or the same warning would be
    // logged each time the sprite is drawn.
    std::set<std::string> unstyled;

    static PaintState::Look LookOf(engine::ui::Widget& w) {
        auto* button = w.gameObject().GetComponent<engine::ui::Button>();
        // A button component that is switched off doesn't affect the look. The disabled look is
        // for one that is active but refuses input, and it is tested before the pressed state.
        if (!button || !button->enabled()) return PaintState::Look::Normal;
        if (!button->isEnabled() || button->state() == engine::ui::ButtonState::Disabled)
            return PaintState::Look::Disabled;
        return button->state() == engine::ui::ButtonState::Pressed ? PaintState::Look::Pressed
                                                                   : PaintState::Look::Normal;
    }

    void DrawSprite(engine::ui::Widget& w, const std::string& name, const SDL_FRect& rect, float alpha) {
        PaintState state;
        // The widget's own alpha is in its final alpha already.
        state.tint = w.color().WithAlpha(1.0f);
        state.alpha = alpha;
        // The adjustment is in units per pixel, so its reciprocal is taken: 0.5 gives 2 pixels a
        // unit. The floor of 0.001 prevents a division by zero.
        state.pixelsPerUnit = 1.0f / std::max(engine::ui::Root::PixelSizeAdjustment(), 1e-3f);
        state.look = LookOf(w);
        // Only a Filled sprite passes its fill on; for the other types PaintState keeps its
        // defaults, even if the sprite holds a fill amount.
        if (auto* sprite = dynamic_cast<engine::ui::Sprite*>(&w);
            sprite && sprite->type == engine::ui::SpriteType::Filled) {
            state.fill = sprite->fillAmount();
            state.direction = sprite->fillDirection;
            state.invert = sprite->invertFill;
        }
        Paint(name, rect, state, w.gameObject());
    }

    void Paint(const std::string& name, const SDL_FRect& rect, const PaintState& state,
               const engine::GameObject& owner) {
        // Addresses are compared below, not contents: the warning is for names that Find answers
        // with the fallback object itself, not for a table style that happens to look like it.
        const WidgetStyle& style = styles.Find(name);
        // Once a name: a screen names a sprite the table has no style for.
        if (&style == &styles.fallback() && unstyled.insert(name).second)
            engine::Log::Warning("front end: no style for sprite \"" + name + "\" (" +
                                 engine::ui::UiDriver::PathOf(owner) + "); drawn with the neutral face");
        // The painter may return no face, and then labels above read against whatever lies further
        // down.
        if (auto face = painter->Paint(style, rect, state)) faces.push_back({rect, *face});
    }

    // A canvas graphic's rectangle on screen, and the clipping its masks give it (false: clipped away).
    bool CanvasRectOf(const engine::Component& g, SDL_FRect& rect, std::optional<SDL_Rect>& clip) const {
        // The context supplies the canvas root and the mask rectangles. A graphic with no root, or
        // whose root has no Canvas, is treated like one that is clipped away.
        const engine::ui::UiContext ctx = engine::ui::UiSystem::ContextOf(g.gameObject());
        auto* canvas = ctx.root ? ctx.root->gameObject().GetComponent<engine::ui::Canvas>() : nullptr;
        if (!canvas) return false;
        // World rectangles are made relative to the root's position before the canvas converts
        // them to the screen.
        const engine::Vector2 origin = ctx.root->position().xy();
        auto toRect = [&](const engine::Rect& r) {
            const engine::Vector2 lo = canvas->LocalToScreen(r.min() - origin);
            const engine::Vector2 hi = canvas->LocalToScreen(r.max() - origin);
            const SDL_FPoint a = ToRender(lo.x, lo.y), b = ToRender(hi.x, hi.y);
            // Flipping y swaps the corners, hence the minimum and the absolute difference. With an
            // output 600 high, y from 100 to 200 in engine pixels becomes 500 and 400, which gives
            // a top of 400 and a height of 100.
            return SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                             std::fabs(b.y - a.y)};
        };
        rect = toRect(engine::ui::UiSystem::GraphicWorldRect(g));
        clip.reset();
        for (int i = 0; i < ctx.clipCount; ++i) {
            const SDL_FRect c = toRect(ctx.clips[static_cast<size_t>(i)]);
            SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                       static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
            // Nested masks narrow each other: the first one sets the clip and each later one is
            // intersected with it. An empty intersection means nothing can show, so the caller
            // skips the graphic.
            if (clip) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&*clip, &r, &both)) return false;
                r = both;
            }
            clip = r;
        }
        return true;
    }

    void DrawCanvasImage(engine::ui::Image& image, bool record) {
        SDL_FRect rect;
        std::optional<SDL_Rect> clip;
        if (!CanvasRectOf(image, rect, clip)) return;
        PaintState state;
        // The tint is made opaque because the colour's alpha goes into state.alpha below; leaving
        // it in both would fade the image twice.
        state.tint = image.color.WithAlpha(1.0f);
        state.alpha = engine::ui::UiSystem::ContextOf(image.gameObject()).alpha * image.color.a;
        state.pixelsPerUnit = 1.0f / std::max(engine::ui::Root::PixelSizeAdjustment(), 1e-3f);
        state.fill = image.fillAmount();
        // A mask cuts what it holds.
        batch->SetClip(clip);
        // Paint runs even while the item is under a cover: the painter was told to hide its
        // drawing, but the face is still wanted for labels.
        Paint(image.spriteName, rect, state, image.gameObject());
        if (record) {
            const WidgetStyle& style = styles.Find(image.spriteName);
            RecordObject(
                image.gameObject(), "image", rect,
                {{"sprite", image.spriteName}, {"style", style.name}, {"shape", ShapeName(style.shape)}});
        }
    }

    void DrawCanvasText(engine::ui::Text& t, bool record) {
        SDL_FRect rect;
        std::optional<SDL_Rect> clip;
        // Text that is clipped away, or for which no text renderer is ready, is neither drawn nor
        // recorded.
        if (!CanvasRectOf(t, rect, clip) || !text || !text->ready()) return;
        auto* rt = t.gameObject().GetComponent<engine::ui::RectTransform>();
        // A missing or flat RectTransform gives 0, and the scale then falls back to 1 instead of
        // dividing by it.
        const float unitsHigh = rt ? rt->WorldRect().height : 0.0f;
        // Render pixels per canvas unit, the transform's scale included, read off the drawn rectangle.
        const float scale = unitsHigh > 0.0f ? rect.h / unitsHigh : 1.0f;
        TextDraw draw;
        draw.text = t.text();
        draw.spanBase = t.color;
        draw.colour = t.color.WithAlpha(1.0f);
        // A rectangle 60 pixels high for 30 units gives a scale of 2, so font size 14 is drawn at
        // 28 pixels. At least one pixel is kept.
        draw.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale)));
        using engine::ui::Alignment;
        draw.align = t.alignment == Alignment::Right  ? TextDraw::Align::Right
                     : t.alignment == Alignment::Left ? TextDraw::Align::Left
                                                      : TextDraw::Align::Center;
        draw.wrapWidth = rect.w;
        draw.alpha = engine::ui::UiSystem::ContextOf(t.gameObject()).alpha * t.color.a;
        batch->SetClip(clip);
        // Text under a cover is still recorded below, only not drawn.
        if (!hidden) text->Draw(draw, rect);
        if (record) RecordObject(t.gameObject(), "canvas_text", rect, {{"text", t.text()}});
    }

    void DrawLabel(engine::ui::Label& label, const SDL_FRect& rect, float alpha) {
        const std::string& shown = label.processedText();
        // A label adds no face for others to read against, so one that is hidden, empty or outside
        // the window can be left out entirely.
        if (hidden || shown.empty() || !text || !text->ready() || Outside(rect)) return;
        const float unitsPerPixel = std::max(engine::ui::Root::PixelSizeAdjustment(), 1e-3f);
        // A label scaled by its transform (a punch, a pop-up) scales its text too.
        float scale = 1.0f;
        // Compares the height on screen, turned back into units, with the label's own height. 60
        // pixels at 0.5 units a pixel are 30 units; against a height of 20 the scale is 1.5. The
        // clamp bounds the font size while an animation passes through extreme scales.
        if (label.height() > 0.0f) scale = std::clamp(rect.h * unitsPerPixel / label.height(), 0.05f, 20.0f);
        TextDraw draw;
        draw.text = shown;
        draw.spans = &label.spans();
        draw.spanBase = label.color();
        // Going on with that example, a final font size of 20 becomes 20 * 1.5 / 0.5 = 60 pixels.
        draw.pixelSize =
            static_cast<int>(std::lround(static_cast<float>(label.finalFontSize()) * scale / unitsPerPixel));
        // Shrinking text gets a width to fit, freely resizing text gets no limit, and each other
        // mode wraps at the rectangle's width.
        if (label.overflow() == engine::ui::Overflow::ShrinkContent) {
            draw.fitWidth = rect.w;  // drawn smaller where the real text is wider than the estimate
        } else if (label.overflow() != engine::ui::Overflow::ResizeFreely) {
            draw.wrapWidth = rect.w;
        }
        using engine::ui::Alignment;
        Alignment align = label.alignment;
        if (align == Alignment::Automatic) {
            // Automatic alignment follows the pivot: 0 aligns left, 0.5 centres and 1 aligns
            // right. Exactly 0.25 and 0.75 still centre.
            const float px = label.pivotOffset().x;
            align = px < 0.25f ? Alignment::Left : px > 0.75f ? Alignment::Right : Alignment::Center;
        }
        draw.align = align == Alignment::Right    ? TextDraw::Align::Right
                     : align == Alignment::Center ? TextDraw::Align::Center
                                                  : TextDraw::Align::Left;
        draw.effect = label.effect;
        draw.effectColour = label.effectColor;
        // Effect distances are in label units, so they get the same conversion to pixels as the
        // font size.
        draw.effectOffset = label.effectDistance * (scale / unitsPerPixel);
        // At least a pixel, or the outline vanishes into the glyphs at small sizes.
        if (std::fabs(draw.effectOffset.x) < 1.0f)
            draw.effectOffset.x = draw.effectOffset.x < 0 ? -1.0f : 1.0f;
        // The sign is kept, so -0.4 becomes -1; an offset of exactly zero becomes +1.
        if (std::fabs(draw.effectOffset.y) < 1.0f)
            draw.effectOffset.y = draw.effectOffset.y < 0 ? -1.0f : 1.0f;
        // A final alpha of 0.4 with a colour alpha of 0.5 passes on 0.8. The floor avoids dividing
        // by zero for a fully transparent colour.
        draw.alpha = alpha / std::max(label.color().a, 1e-3f);  // the colour's own alpha is applied once
        const SDL_FPoint centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
        std::optional<engine::Color> face, faceText;
        // Faces were added in draw order, so the first hit from the back is the topmost one. Only
        // the label's centre is tested; with no face under it both values stay empty.
        for (auto it = faces.rbegin(); it != faces.rend(); ++it) {
            if (SDL_PointInFRect(&centre, &it->rect)) {
                face = it->face.colour;
                faceText = it->face.text;
                break;
            }
        }
        draw.colour = ReadableLabelColour(label.color(), label.effect, label.effectColor, face, faceText);
        batch->SetClip(std::nullopt);
        text->Draw(draw, rect);
    }

    // A decoded image that was uploaded here; false leaves the widget to its texture name's style.
    bool DrawImage(engine::ui::Texture& widget, const SDL_FRect& rect, float alpha) {
        if (!widget.mainTexture) return false;
        auto it = images.find(widget.mainTexture->id());
        // An image that was not uploaded, or whose upload failed, isn't in the map, and the caller
        // falls back to the style for the texture's name.
        if (it == images.end()) return false;
        // Reports success without drawing, so that the caller still records the widget as an image
        // and doesn't paint a style for it.
        if (hidden) return true;
        const engine::Color tint = widget.color();
        // Clamps before scaling, because converting an out-of-range float to a byte is undefined.
        // Fractions are cut off: 0.5 becomes 127.
        auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
        batch->AddQuad(it->second, rect, {0, 0}, {1, 1},
                       SDL_Color{byte(tint.r), byte(tint.g), byte(tint.b), byte(alpha)});
        return true;
    }

    void Upload(const engine::Texture2D& texture, std::span<const uint8_t> rgba) {
        // An upload for a known id replaces the old copy; without this the old SDL texture would
        // leak when the map entry is overwritten. If a check below fails, the id is left without
        // an image.
        Release(texture.id());
        if (texture.width() < 1 || texture.height() < 1) return;
        // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory
        // as R, G, B, A, the order of the data handed in.
        SDL_Texture* image = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                               texture.width(), texture.height());
        if (!image) return;
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
        // The pitch of width * 4 means rows without padding, so rgba must hold width * height * 4
        // bytes.
        SDL_UpdateTexture(image, nullptr, rgba.data(), texture.width() * 4);
        images[texture.id()] = image;
    }

    void Release(uint64_t id) {
        // An id without a copy here is ignored, which lets Upload call this for a texture it sees
        // for the first time.
        if (auto it = images.find(id); it != images.end()) {
            SDL_DestroyTexture(it->second);
            images.erase(it);
        }
    }

    // The widgets of the frame a screenshot shows, in draw order, for whoever checks the picture.
    nlohmann::ordered_json drawn;

    void Record(engine::ui::Widget& w, const char* kind, const SDL_FRect& rect, nlohmann::ordered_json more) {
        RecordObject(w.gameObject(), kind, rect, std::move(more));
    }

    void RecordObject(const engine::GameObject& go, const char* kind, const SDL_FRect& rect,
                      nlohmann::ordered_json more) {
        nlohmann::ordered_json item{
            {"path", engine::ui::UiDriver::PathOf(go)},
            {"kind", kind},
            {"rect", {std::lround(rect.x), std::lround(rect.y), std::lround(rect.w), std::lround(rect.h)}}};
        // Merges the fields particular to the kind into the common ones; a key given in both takes
        // the later value.
        item.update(more);
        drawn.push_back(std::move(item));
    }

    // Models and particles in the interface drawn right after the widget they stand on: the widgets' batch
    // goes first.
    void DrawInterfaceItems(const ModelPainter::InterfaceItems& items) {
        if (items.empty() || hidden) return;
        models->DrawInterfaceItems(items, static_cast<float>(outputH));
    }

    // Items before the last opaque layer that covers the whole window are hidden: they are walked for the
    // faces labels read against and for the screenshot's record, but nothing of them is drawn.
    bool hidden = false;

    // The comparisons are strict, so a rectangle that just touches an edge of the window counts as
    // inside.
    bool Outside(const SDL_FRect& r) const {
        return r.x + r.w < 0.0f || r.y + r.h < 0.0f || r.x > static_cast<float>(outputW) ||
               r.y > static_cast<float>(outputH);
    }

    // Whether an item is an opaque veil over the whole window.
    bool Covers(const engine::ui::DrawItem& item) {
        engine::ui::Widget* w = item.widget;
        // Canvas images and texts carry no widget and so don't count as covers. Any transparency,
        // in the widget's chain or in its own colour, rules it out too, since what lies below
        // would show through.
        if (!w || w->finalAlpha() < 1.0f || w->color().a < 1.0f) return false;
        auto* sprite = dynamic_cast<engine::ui::Sprite*>(w);
        if (!sprite) return false;
        // The sprite's colour alone isn't enough: its style must be a veil with an opaque fill, or
        // the shape could leave gaps.
        const WidgetStyle& style = styles.Find(sprite->spriteName());
        if (style.shape != StyleShape::Veil || style.fill.a < 1.0f) return false;
        const SDL_FRect r = ScreenRectOf(*w);
        return r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= static_cast<float>(outputW) &&
               r.y + r.h >= static_cast<float>(outputH);
    }

    // Collects the frame's draw list and finds the last opaque cover in it; true when there is one (the
    // world is under it).
    bool CollectInterface() {
        drawList.clear();
        engine::ui::UiSystem::CollectDrawList(drawList);
        // 0 stands both for no cover and for a cover that is the very first item. Nothing needs
        // hiding in either case, but only the second covers the world, hence the separate result.
        firstShown = 0;
        bool covered = false;
        // The test comes before the decrement, so the unsigned index visits 2, 1, 0 for three
        // items and stops without wrapping. Searching from the end finds the topmost cover first.
        for (size_t i = drawList.size(); i-- > 0;) {
            if (Covers(drawList[i])) {
                firstShown = i;
                covered = true;
                break;
            }
        }
        return covered;
    }
    size_t firstShown = 0;

    // Needs CollectInterface to have run in the same frame, since it walks that draw list and
    // trusts firstShown.
    void DrawInterface(bool record) {
        faces.clear();
        drawn = nlohmann::ordered_json::array();
        painter->SetViewport(static_cast<float>(outputW), static_cast<float>(outputH));
        models->CollectInterfaceModels();
        hidden = firstShown > 0;
        // The painter keeps its own hidden flag, so each change of hidden here is passed on to it.
        painter->SetHidden(hidden);
        // Models tied to no widget go below the whole interface, and are skipped when a cover
        // hides the first items.
        DrawInterfaceItems(models->ItemsWithoutWidget());
        for (size_t i = 0; i < drawList.size(); ++i) {
            // Drawing resumes with the cover itself, which must be painted to hide what was left
            // out.
            if (hidden && i == firstShown) {
                hidden = false;
                painter->SetHidden(false);
            }
            const engine::ui::DrawItem& item = drawList[i];
            if (item.image) {
                DrawCanvasImage(*item.image, record);
                continue;
            }
            if (item.text) {
                DrawCanvasText(*item.text, record);
                continue;
            }
            // Widgets aren't cut by canvas masks, so a clip left by an earlier canvas item is
            // lifted here.
            batch->SetClip(std::nullopt);
            engine::ui::Widget* w = item.widget;
            float alpha = w->finalAlpha();
            // A fully transparent widget is neither drawn nor recorded, and it adds no face for
            // labels.
            if (alpha <= 0.0f) continue;
            SDL_FRect rect = ScreenRectOf(*w);
            const std::string* name = nullptr;
            if (auto* label = dynamic_cast<engine::ui::Label*>(w)) {
                DrawLabel(*label, rect, alpha);
                if (record) Record(*w, "label", rect, {{"text", label->processedText()}});
            } else if (auto* sprite = dynamic_cast<engine::ui::Sprite*>(w)) {
                name = &sprite->spriteName();
            } else if (auto* texture = dynamic_cast<engine::ui::Texture*>(w)) {
                if (DrawImage(*texture, rect, alpha)) {
                    if (record) Record(*w, "image", rect, {{"texture", texture->textureName()}});
                    continue;
                }
                name = &texture->textureName();
            }
            if (name) {
                DrawSprite(*w, *name, rect, alpha);
                if (record) {
                    const WidgetStyle& style = styles.Find(*name);
                    Record(*w, "sprite", rect,
                           {{"sprite", *name}, {"style", style.name}, {"shape", ShapeName(style.shape)}});
                }
            }
            // Comes after the widget, so that its models stand on top of it and under the widgets
            // that follow.
            if (const auto* on = models->ItemsOn(w)) DrawInterfaceItems(*on);
        }
        hidden = false;
        painter->SetHidden(false);
        batch->SetClip(std::nullopt);
        // Sends the last triangles out. Present relies on this: the counters, the pixels read for
        // a screenshot and the presented frame would otherwise miss them.
        batch->Flush();
        if (text) text->EndFrame();
    }

    void SaveScreenshot() {
        screenshotSaved = true;  // once, even when it fails
        std::vector<unsigned char> pixels(static_cast<size_t>(outputW) * static_cast<size_t>(outputH) * 4);
        // Must run before SDL_RenderPresent, after which the contents of the back buffer are no
        // longer defined. Rows are read without padding, matching the stride given to the PNG
        // writer.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), outputW * 4) !=
            0) {
            engine::Log::Error(std::string("screenshot: cannot read the window: ") + SDL_GetError());
            return;
        }
        // The window has no transparency: the picture is opaque whatever the framebuffer's alpha says.
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        if (!stbi_write_png(config.screenshotFile.c_str(), outputW, outputH, 4, pixels.data(), outputW * 4)) {
            engine::Log::Error("screenshot: cannot write " + config.screenshotFile);
            return;
        }
        engine::Log::Info("screenshot saved to " + config.screenshotFile);
        engine::Journal::Record("screenshot", nlohmann::ordered_json{{"file", config.screenshotFile},
                                                                     {"width", outputW},
                                                                     {"height", outputH},
                                                                     {"widgets", drawn}});
        // Reached only once the picture has been written; a failed read or write returns earlier
        // and the application goes on.
        if (config.quitAfterScreenshot) engine::Application::Quit();
    }
};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the class, because deleting the Impl needs its complete type.
FrontEnd::~FrontEnd() = default;

std::unique_ptr<FrontEnd> FrontEnd::Open(const Config& config) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing. With neither display the method gives up
    // before SDL is started.
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fputs("brimvale: no display\n", stderr);
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brimvale: cannot open a window (%s)\n", SDL_GetError());
        return nullptr;
    }
    // From here on a return of null also runs ~Impl, which closes whatever was opened and shuts
    // SDL down.
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    impl->window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                         config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window) {
        impl->renderer = SDL_CreateRenderer(
            impl->window, -1,
            config.paced ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_ACCELERATED);
        // Without a GPU (a virtual display) the software renderer does the same job.
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->window || !impl->renderer) {
        std::fprintf(stderr, "brimvale: cannot open a window (%s)\n", SDL_GetError());
        return nullptr;
    }
    // Concerns the renderer's own fills and lines; textures carry a blend mode of their own, as
    // Upload sets.
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    // Moving the unique_ptr into the FrontEnd leaves the Impl where it is, so this pointer stays
    // valid until ~Impl removes the hooks.
    Impl* self = impl.get();
    engine::Texture2D::SetUploadHooks([self](const engine::Texture2D& texture,
                                             std::span<const uint8_t> rgba) { self->Upload(texture, rgba); },
                                      [self](uint64_t id) { self->Release(id); });
    impl->audio = AudioOutput::Open();
    // The batch comes first because the painter, the models and the text are all built on it and
    // share it, which keeps their triangles in one draw order.
    impl->batch = std::make_unique<DrawBatch>(impl->renderer);
    impl->painter = std::make_unique<WidgetPainter>(*impl->batch);
    impl->models = std::make_unique<ModelPainter>(impl->renderer, impl->batch.get());
    impl->text = std::make_unique<TextRenderer>(impl->renderer, impl->batch.get());
    // Widget faces sample the atlas's white texel, so that they and their labels go out together.
    if (SDL_Texture* page = impl->text->atlas().page())
        impl->batch->SetWhite(page, impl->text->atlas().whiteUv());
    if (!config.stylesFile.empty()) {
        std::string error;
        impl->styles = WidgetStyles::FromFile(config.stylesFile, &error);
        if (!error.empty())
            engine::Log::Warning("front end: " + error + "; every sprite gets the neutral face");
    }
    // Gives the output size its first value, so that it is known even before the first PollEvents.
    impl->UpdateSize();
    return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
}

void FrontEnd::PollEvents() {
    Impl& s = *impl_;
    s.UpdateSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine::Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // The minimised flag pairs each pause with one resume. Without it a window shown
                // at the start would resume an application that this code had not paused.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !s.minimised) {
                    s.minimised = true;
                    engine::Application::SetPaused(true);
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                            e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           s.minimised) {
                    s.minimised = false;
                    engine::Application::SetPaused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Applied while the queue is still being read, so mouse events after the
                    // resize are converted with the new size.
                    s.UpdateSize();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button is passed on, as the engine's button 0.
                if (e.button.button == SDL_BUTTON_LEFT)
                    engine::Input::InjectMouse(0, e.type == SDL_MOUSEBUTTONDOWN,
                                               s.ToEngine(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                engine::Input::InjectMouseMove(s.ToEngine(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // SDL repeats the down event while a key is held; dropping the repeats leaves the
                // engine one press and one release.
                if (e.key.repeat) break;
                engine::KeyCode key = KeyFromSdl(e.key.keysym.sym);
                if (key != engine::KeyCode::None) engine::Input::InjectKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
}

void FrontEnd::Present() {
    Impl& s = *impl_;
    SDL_SetRenderDrawColor(s.renderer, 18, 20, 28, 255);
    SDL_RenderClear(s.renderer);
    // Under an opaque layer over the whole window the world would be drawn for nothing.
    if (!s.CollectInterface()) s.models->DrawWorld(static_cast<float>(s.outputH));
    // Decided before the interface is drawn, because the widgets have to be recorded during that
    // same walk.
    const bool screenshotDue = !s.screenshotSaved && !s.config.screenshotFile.empty() &&
                               engine::Time::unscaledTime() >= s.config.screenshotAt;
    s.DrawInterface(screenshotDue);
    const DrawBatch::Stats drawn = s.batch->TakeStats();
    // Models make draw calls outside the batch, so their count is added to the batch's own.
    s.lastCalls = drawn.calls + s.models->TakeCalls();
    if (screenshotDue) s.SaveScreenshot();
    SDL_RenderPresent(s.renderer);
    // Stays zero when pacing is off or the frame is already late.
    s.lastWait = 0.0;
    if (!s.config.paced) return;

    // Frame limiter: vsync may be missing (virtual displays) or faster than 60 Hz.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    // Ticks in one frame: 0.02 seconds at 1,000,000 ticks a second make 20,000.
    const Uint64 frame = static_cast<Uint64>(s.config.frameSeconds * static_cast<double>(freq));
    const Uint64 now = SDL_GetPerformanceCounter();
    // At 20,000 ticks a frame, up to 80,000 ticks past the old deadline the schedule is kept and
    // lost time is caught up by shorter waits. Beyond that it restarts from now, or a long stall
    // would be followed by a burst of frames without waits.
    if (s.nextFrame == 0 || now > s.nextFrame + frame * 4) s.nextFrame = now;  // start, or too far behind
    // Steps from the previous deadline, not from now, so small errors in waiting don't add up.
    s.nextFrame += frame;
    if (now < s.nextFrame) {
        // With 15,000 of those ticks left this gives 15 ms: it sleeps 14 and spins through the
        // rest, because SDL_Delay may wake late but the counter is exact enough to stop on time.
        Uint64 waitMs = (s.nextFrame - now) * 1000 / freq;
        if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
        while (SDL_GetPerformanceCounter() < s.nextFrame) {
        }
        s.lastWait = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
    }
}

void FrontEnd::Play(const std::vector<AudioWatcher::Command>& sound) {
    // Without an audio output the commands are dropped and the window runs silent.
    if (impl_->audio) impl_->audio->Apply(sound);
}

// True once the attempt has been made, whether or not a file came of it.
bool FrontEnd::screenshotSaved() const {
    return impl_->screenshotSaved;
}

double FrontEnd::lastWaitSeconds() const {
    return impl_->lastWait;
}

// Counts the batch's and the models' calls of the last Present.
int FrontEnd::lastDrawCalls() const {
    return impl_->lastCalls;
}

}  // namespace app

#else  // no SDL in this build

namespace app {

// Empty, but it must be defined for the unique_ptr to be destroyed in this build.
struct FrontEnd::Impl {};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrontEnd::~FrontEnd() = default;

// Fails the same way as the SDL version, with a line on stderr and null, so a caller needs one
// check for both builds.
std::unique_ptr<FrontEnd> FrontEnd::Open(const Config&) {
    std::fputs("brimvale: no window support in this build\n", stderr);
    return nullptr;
}
// Since Open yields no object here, the remaining methods exist to satisfy the linker and return
// neutral values.
void FrontEnd::PollEvents() {}
void FrontEnd::Present() {}
void FrontEnd::Play(const std::vector<AudioWatcher::Command>&) {}
bool FrontEnd::screenshotSaved() const {
    return false;
}
double FrontEnd::lastWaitSeconds() const {
    return 0.0;
}
int FrontEnd::lastDrawCalls() const {
    return 0;
}

}  // namespace app

#endif

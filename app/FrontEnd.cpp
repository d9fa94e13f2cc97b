#include "app/FrontEnd.h"

#include <cstdio>
#include <cstdlib>

#if BRIMVALE_HAVE_SDL

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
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

constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

const char* FindFont() {
    for (const char* path : kFontPaths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return nullptr;
}

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const engine::Color& c, float shade = 1.0f, float alpha = 1.0f) {
    return SDL_Color{ToByte(c.r * shade), ToByte(c.g * shade), ToByte(c.b * shade), ToByte(c.a * alpha)};
}

engine::KeyCode KeyFromSdl(SDL_Keycode k) {
    using engine::KeyCode;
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

// Cheap, stable scatter for particle points: the same index lands at the same offset every frame.
float Scatter(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}

}  // namespace

struct FrontEnd::Impl {
    Config config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ttfReady = false;
    const char* fontPath = nullptr;
    std::map<int, TTF_Font*> fonts;  // by pixel size
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };
    std::unordered_map<std::string, CachedText> texts;
    int outputW = 0, outputH = 0;
    Uint64 nextFrame = 0;
    bool screenshotSaved = false;
    bool minimised = false;
    std::vector<engine::ui::Widget*> drawList;

    ~Impl() {
        for (auto& [key, t] : texts)
            SDL_DestroyTexture(t.texture);
        for (auto& [size, font] : fonts)
            TTF_CloseFont(font);
        if (ttfReady) TTF_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void UpdateSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w < 1 || h < 1) return;
        outputW = w;
        outputH = h;
        if (engine::Screen::width() != w || engine::Screen::height() != h) engine::Screen::SetSize(w, h);
    }

    // Window coordinates (top left, in points) to engine pixels (bottom left).
    engine::Vector2 ToEngine(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(outputW) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(outputH) / static_cast<float>(std::max(wh, 1));
        return {static_cast<float>(x) * sx, static_cast<float>(outputH) - static_cast<float>(y) * sy};
    }

    // Engine pixels (bottom left) to render coordinates (top left).
    SDL_FPoint ToRender(float x, float y) const { return {x, static_cast<float>(outputH) - y}; }

    void FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color colour) {
        if (points.size() < 3) return;
        std::vector<SDL_Vertex> vertices;
        vertices.reserve((points.size() - 2) * 3);
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            for (const SDL_FPoint& p : {points[0], points[i], points[i + 1]})
                vertices.push_back(SDL_Vertex{p, colour, SDL_FPoint{0, 0}});
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }

    void DrawBox(const engine::Camera& camera, const engine::Renderer& r, const engine::Color& colour) {
        engine::Bounds b = r.bounds();
        engine::Vector3 lo = b.min(), hi = b.max();
        std::array<engine::Vector3, 8> corners;
        std::array<SDL_FPoint, 8> screen;
        for (int i = 0; i < 8; ++i) {
            corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            engine::Vector3 p = camera.WorldToScreenPoint(corners[i]);
            // A corner behind the camera cannot be projected; such boxes are skipped rather than drawn inside
            // out.
            if (p.z <= 0.0f) return;
            screen[i] = ToRender(p.x, p.y);
        }
        struct Face {
            std::array<int, 4> c;
            engine::Vector3 normal;
            float shade;
        };
        // Light from above and slightly in front: the top is brightest, the bottom darkest.
        static const std::array<Face, 6> faces = {{
            {{2, 3, 7, 6}, {0, 1, 0}, 1.0f},
            {{0, 1, 5, 4}, {0, -1, 0}, 0.45f},
            {{0, 2, 6, 4}, {-1, 0, 0}, 0.7f},
            {{1, 3, 7, 5}, {1, 0, 0}, 0.7f},
            {{0, 1, 3, 2}, {0, 0, -1}, 0.82f},
            {{4, 5, 7, 6}, {0, 0, 1}, 0.6f},
        }};
        engine::Vector3 eye = camera.transform().position();
        engine::Vector3 forward = camera.transform().forward();
        for (const Face& f : faces) {
            engine::Vector3 centre = (corners[f.c[0]] + corners[f.c[2]]) * 0.5f;
            engine::Vector3 toFace = camera.orthographic() ? forward : centre - eye;
            if (engine::Vector3::Dot(f.normal, toFace) >= 0.0f) continue;  // faces away
            FillPolygon({screen[f.c[0]], screen[f.c[1]], screen[f.c[2]], screen[f.c[3]]},
                        ToSdl(colour, f.shade));
        }
    }

    void DrawWorld() {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        struct Item {
            float depth;
            engine::Renderer* renderer;
            engine::ParticleSystem* particles;
        };
        std::vector<Item> items;
        for (engine::Renderer* r : engine::GameObject::FindObjectsOfType<engine::Renderer>()) {
            if (!r->enabled() || !r->isVisible()) continue;
            items.push_back({camera->WorldToScreenPoint(r->bounds().center).z, r, nullptr});
        }
        for (engine::ParticleSystem* p : engine::GameObject::FindObjectsOfType<engine::ParticleSystem>()) {
            if (!p->enabled() || p->particleCount() <= 0) continue;
            items.push_back({camera->WorldToScreenPoint(p->transform().position()).z, nullptr, p});
        }
        // Painter's order: far to near.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.depth > b.depth; });
        for (const Item& item : items) {
            if (item.depth <= 0.0f) continue;
            if (item.renderer) {
                auto material = item.renderer->sharedMaterials().empty()
                                    ? nullptr
                                    : item.renderer->sharedMaterials().front();
                engine::Color colour = material ? material->color() : engine::Color(1, 1, 1, 1);
                DrawBox(*camera, *item.renderer, colour);
            } else {
                DrawParticles(*camera, *item.particles);
            }
        }
    }

    void DrawParticles(const engine::Camera& camera, const engine::ParticleSystem& p) {
        engine::Vector3 at = camera.WorldToScreenPoint(p.transform().position());
        SDL_FPoint centre = ToRender(at.x, at.y);
        // The spread shrinks with distance so that far systems read as small puffs.
        float spread = std::clamp(400.0f / std::max(at.z, 1.0f), 4.0f, 120.0f);
        int count = std::min(p.particleCount(), 2000);
        SDL_SetRenderDrawColor(renderer, 255, 240, 200, 220);
        for (int i = 0; i < count; ++i) {
            float dx = Scatter(static_cast<uint32_t>(i) * 2u + 1u) * spread;
            float dy = Scatter(static_cast<uint32_t>(i) * 2u + 2u) * spread;
            SDL_FRect dot{centre.x + dx - 1.5f, centre.y + dy - 1.5f, 3.0f, 3.0f};
            SDL_RenderFillRectF(renderer, &dot);
        }
    }

    // A widget's rectangle in render coordinates, through the interface root it belongs to.
    SDL_FRect ScreenRectOf(engine::ui::Widget& w) const {
        engine::ui::Root* root = nullptr;
        if (engine::Transform* t = engine::ui::UiSystem::FindUiRoot(w.transform()))
            root = t->gameObject().GetComponent<engine::ui::Root>();
        if (!root) root = engine::ui::Root::first();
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

    TTF_Font* FontOfSize(int px) {
        if (!ttfReady || !fontPath) return nullptr;
        px = std::clamp(px, 4, 256);
        auto it = fonts.find(px);
        if (it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(fontPath, px);
        if (!font) engine::Log::Warning(std::string("front end: cannot open font: ") + TTF_GetError());
        fonts[px] = font;
        return font;
    }

    void DrawLabel(engine::ui::Label& label, const SDL_FRect& rect, float alpha) {
        const std::string& text = label.processedText();
        if (text.empty()) return;
        float unitsPerPixel = engine::ui::Root::PixelSizeAdjustment();
        int px = static_cast<int>(
            std::lround(static_cast<float>(label.fontSize()) / std::max(unitsPerPixel, 1e-3f)));
        TTF_Font* font = FontOfSize(px);
        if (!font) return;
        // The engine lays labels out itself: lines break only where processedText breaks them.
        std::string key = std::to_string(px) + "/" + text;
        CachedText& cached = texts[key];
        if (!cached.texture) {
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
            if (!surface) return;
            cached.texture = SDL_CreateTextureFromSurface(renderer, surface);
            cached.w = surface->w;
            cached.h = surface->h;
            SDL_FreeSurface(surface);
            if (!cached.texture) return;
        }
        cached.used = true;
        SDL_Color c = ToSdl(label.color(), 1.0f, alpha);
        SDL_SetTextureColorMod(cached.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(cached.texture, c.a);
        SDL_FRect dst{rect.x + (rect.w - static_cast<float>(cached.w)) * 0.5f,
                      rect.y + (rect.h - static_cast<float>(cached.h)) * 0.5f, static_cast<float>(cached.w),
                      static_cast<float>(cached.h)};
        SDL_RenderCopyF(renderer, cached.texture, nullptr, &dst);
    }

    void DrawInterface() {
        drawList.clear();
        engine::ui::UiSystem::CollectDrawList(drawList);
        for (engine::ui::Widget* w : drawList) {
            float alpha = w->finalAlpha();
            if (alpha <= 0.0f) continue;
            SDL_FRect rect = ScreenRectOf(*w);
            if (auto* label = dynamic_cast<engine::ui::Label*>(w)) {
                DrawLabel(*label, rect, alpha);
            } else if (dynamic_cast<engine::ui::Sprite*>(w) || dynamic_cast<engine::ui::Texture*>(w)) {
                SDL_Color c = ToSdl(w->color(), 1.0f, alpha);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer, &rect);
            }
        }
        // Texts not drawn this frame are dropped, so the cache follows what is on screen.
        for (auto it = texts.begin(); it != texts.end();) {
            if (!it->second.used) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }

    void SaveScreenshot() {
        screenshotSaved = true;  // once, even when it fails
        std::vector<unsigned char> pixels(static_cast<size_t>(outputW) * static_cast<size_t>(outputH) * 4);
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
        if (config.quitAfterScreenshot) engine::Application::Quit();
    }
};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrontEnd::~FrontEnd() = default;

std::unique_ptr<FrontEnd> FrontEnd::Open(const Config& config) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fputs("brimvale: no display\n", stderr);
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brimvale: cannot open a window (%s)\n", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    impl->window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                         config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window) {
        impl->renderer =
            SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without a GPU (a virtual display) the software renderer does the same job.
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->window || !impl->renderer) {
        std::fprintf(stderr, "brimvale: cannot open a window (%s)\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->ttfReady = TTF_Init() == 0;
    impl->fontPath = FindFont();
    if (!impl->ttfReady || !impl->fontPath)
        engine::Log::Warning("front end: no font found; texts are not drawn");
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
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !s.minimised) {
                    s.minimised = true;
                    engine::Application::SetPaused(true);
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                            e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           s.minimised) {
                    s.minimised = false;
                    engine::Application::SetPaused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    s.UpdateSize();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    engine::Input::InjectMouse(0, e.type == SDL_MOUSEBUTTONDOWN,
                                               s.ToEngine(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                engine::Input::InjectMouseMove(s.ToEngine(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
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
    s.DrawWorld();
    s.DrawInterface();
    if (!s.screenshotSaved && !s.config.screenshotFile.empty() &&
        engine::Time::unscaledTime() >= s.config.screenshotAt)
        s.SaveScreenshot();
    SDL_RenderPresent(s.renderer);

    // Frame limiter: vsync may be missing (virtual displays) or faster than 60 Hz.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frame = static_cast<Uint64>(s.config.frameSeconds * static_cast<double>(freq));
    Uint64 now = SDL_GetPerformanceCounter();
    if (s.nextFrame == 0 || now > s.nextFrame + frame * 4) s.nextFrame = now;  // start, or too far behind
    s.nextFrame += frame;
    if (now < s.nextFrame) {
        Uint64 waitMs = (s.nextFrame - now) * 1000 / freq;
        if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
        while (SDL_GetPerformanceCounter() < s.nextFrame) {
        }
    }
}

bool FrontEnd::screenshotSaved() const {
    return impl_->screenshotSaved;
}

}  // namespace app

#else  // no SDL in this build

namespace app {

struct FrontEnd::Impl {};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FrontEnd::~FrontEnd() = default;

std::unique_ptr<FrontEnd> FrontEnd::Open(const Config&) {
    std::fputs("brimvale: no window support in this build\n", stderr);
    return nullptr;
}
void FrontEnd::PollEvents() {}
void FrontEnd::Present() {}
bool FrontEnd::screenshotSaved() const {
    return false;
}

}  // namespace app

#endif

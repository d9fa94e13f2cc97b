#pragma once

#if BRIMVALE_HAVE_SDL

#include <SDL.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
struct Color;
class ParticleSystem;
class Renderer;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace app {

// The window's models: the world's renderers as lit boxes and its particle systems as dots, far to near in
// one batch, and the models and particle systems placed in the interface (the garage's cars, a chest's
// fire), each drawn with the widget it stands on.
class DrawBatch;

class ModelPainter {
  public:
    // The interface's models go to batch, between the widgets, when one is given; the world pass goes
    // straight to the renderer, before anything else of the frame.
    explicit ModelPainter(SDL_Renderer* renderer, DrawBatch* batch = nullptr);

    // The world pass; outputHeight is the render output's height in pixels (it flips the engine's y).
    void DrawWorld(float outputHeight);
    // Calls the world pass handed to the renderer since the last TakeCalls().
    int TakeCalls() {
        const int c = calls_;
        calls_ = 0;
        return c;
    }

    // What the interface holds besides its widgets: models and particle systems.
    struct InterfaceItems {
        std::vector<engine::Renderer*> models;
        std::vector<engine::ParticleSystem*> particles;
        bool empty() const { return models.empty() && particles.empty(); }
    };

    // Finds the interface's models and live particle systems of the frame and the widget each stands on
    // (the nearest widget above them), before the widgets are drawn.
    void CollectInterfaceModels();
    const InterfaceItems& ItemsWithoutWidget() const { return withoutWidget_; }
    // What stands on a widget, or null.
    const InterfaceItems* ItemsOn(const engine::ui::Widget* widget) const;
    // The boxes of models in the interface, turned with their objects and seen as the interface is
    // (looking along +z), far faces first, then the particles as dots, drawn at once.
    void DrawInterfaceItems(const InterfaceItems& items, float outputHeight);

  private:
    // Engine pixels (bottom left) to render coordinates (top left).
    SDL_FPoint ToRender(float x, float y) const { return {x, outputH_ - y}; }
    // A convex polygon as a fan of triangles in the frame's world batch.
    void FillPolygon(const std::array<SDL_FPoint, 4>& points, SDL_Color colour);
    void DrawBox(const engine::Camera& camera, const engine::Renderer& r, const engine::Color& colour);
    void DrawParticles(const engine::Camera& camera, const engine::ParticleSystem& p);
    // Dots flying out from the system's point in the interface, fading as they age.
    void DrawInterfaceParticles(const engine::ParticleSystem& p, std::vector<SDL_Vertex>& vertices) const;

    SDL_Renderer* renderer_;
    DrawBatch* batch_;
    float outputH_ = 0.0f;
    int calls_ = 0;
    // The world's triangles of the frame, drawn by one call, and what they are made of, far to near.
    std::vector<SDL_Vertex> world_;
    struct Item {
        float depth;
        engine::Renderer* renderer;
        engine::ParticleSystem* particles;
    };
    std::vector<Item> items_;
    std::unordered_map<const engine::ui::Widget*, InterfaceItems> itemsOn_;
    InterfaceItems withoutWidget_;
};

}  // namespace app

#endif

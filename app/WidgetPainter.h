#pragma once

#if BRIMVALE_HAVE_SDL

#include <SDL.h>

#include <optional>
#include <vector>

#include "app/DrawBatch.h"
#include "app/WidgetStyles.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace app {

// What a sprite looks like this frame, beyond its style.
struct PaintState {
    engine::Color tint = engine::Color::white;  // the widget's colour
    float alpha = 1.0f;                         // its final alpha
    float pixelsPerUnit = 1.0f;                 // window pixels per virtual unit
    enum class Look { Normal, Pressed, Disabled } look = Look::Normal;
    // Filled sprites (bars, timers).
    float fill = 1.0f;
    engine::ui::FillDirection direction = engine::ui::FillDirection::Horizontal;
    bool invert = false;
};

// The face a painted widget leaves under labels: its colour and the style's text colour, if it names one.
struct PaintedFace {
    engine::Color colour;
    std::optional<engine::Color> text;
};

// Draws widget styles as triangles, each widget's shapes handed to the frame's batch as it is painted.
class WidgetPainter {
  public:
    explicit WidgetPainter(DrawBatch& batch) : batch_(batch) {}

    // Returns the face labels read against, or none (icons, veils, faces too faint to read on). A widget
    // outside the window, or painted while hidden, still gives its face but sends no triangle.
    std::optional<PaintedFace> Paint(const WidgetStyle& style, const SDL_FRect& rect,
                                     const PaintState& state);
    // The window's size in render pixels: shapes wholly outside it are not sent.
    void SetViewport(float width, float height) {
        viewW_ = width;
        viewH_ = height;
    }
    // While hidden (under an opaque layer drawn later), nothing is sent.
    void SetHidden(bool hidden) { hidden_ = hidden; }

  private:
    using Points = std::vector<SDL_FPoint>;

    void PaintPanel(const WidgetStyle& style, const SDL_FRect& rect, const PaintState& state, SDL_Color fill);
    void PaintButton(const WidgetStyle& style, SDL_FRect rect, const PaintState& state, SDL_Color fill);
    void PaintBar(const WidgetStyle& style, const SDL_FRect& rect, const PaintState& state, SDL_Color fill);
    void PaintIcon(IconKind icon, const WidgetStyle& style, const SDL_FRect& box, const PaintState& state,
                   SDL_Color fill);
    // WidgetPainterPictures.cpp: the event modes' road scenes.
    void PaintPicture(const WidgetStyle& style, const SDL_FRect& rect, const PaintState& state,
                      SDL_Color fill);
    void PaintCar(SDL_FPoint centre, float width, SDL_Color body, SDL_Color glass, float alpha);

    // Primitives, all appending to vertices_.
    void Fan(SDL_FPoint centre, const Points& outline, SDL_Color colour);
    void Ring(const Points& outer, const Points& inner, SDL_Color colour);
    void Quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color colour);
    void Line(SDL_FPoint from, SDL_FPoint to, float width, SDL_Color colour);
    void Disc(SDL_FPoint centre, float radius, SDL_Color colour);
    void Circle(SDL_FPoint centre, float radius, float width, SDL_Color colour);
    // A rounded rectangle with a border ring of `border` pixels inside its edge.
    void FramedBox(const SDL_FRect& rect, float radius, float border, SDL_Color fill, SDL_Color edge);
    // A star-shaped outline (seen whole from its centre) with a border around it.
    void FramedShape(SDL_FPoint centre, const Points& outline, float border, SDL_Color fill, SDL_Color edge);

    static Points RoundedRect(const SDL_FRect& rect, float radius);
    static Points CirclePoints(SDL_FPoint centre, float radius, int segments);

    std::optional<PaintedFace> PaintShapes(const WidgetStyle& style, const SDL_FRect& rect,
                                           const PaintState& state);

    DrawBatch& batch_;
    std::vector<SDL_Vertex> vertices_;   // the widget being painted
    float viewW_ = 0.0f, viewH_ = 0.0f;  // 0: no culling
    bool hidden_ = false;
};

}  // namespace app

#endif

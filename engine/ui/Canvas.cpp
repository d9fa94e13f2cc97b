/*
 * Converts between screen pixels and canvas units from one ratio, screen width over reference
 * width. Screen size is read on each call, so results follow a resize.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Canvas::Canvas() {
    UiSystem::Install();
    UiSystem::BumpStructure();
}

Canvas::~Canvas() {
    UiSystem::BumpStructure();
}

void Canvas::setReferenceWidth(float w) {
    // Keeps the divisor in scaleFactor at one or more; NaN fails the test too.
    if (w >= 1.0f) referenceWidth_ = w;
    UiSystem::BumpRects();
}

float Canvas::scaleFactor() const {
    return static_cast<float>(Screen::width()) / referenceWidth_;
}

Vector2 Canvas::size() const {
    return {referenceWidth_, static_cast<float>(Screen::height()) / scaleFactor()};
}

// Uses only the transform's position, not its rotation or scale.
Rect Canvas::WorldRect() const {
    Rect r(Vector2::zero, size());
    r.SetCenter(transform().position().xy());
    return r;
}

// On a 768 by 1024 screen with width 1536 the scale is 0.5, so pixel (0, 0) gives (-768, -1024).
Vector2 Canvas::ScreenToLocal(Vector2 pixel) const {
    const float s = scaleFactor();
    return {(pixel.x - static_cast<float>(Screen::width()) * 0.5f) / s,
            (pixel.y - static_cast<float>(Screen::height()) * 0.5f) / s};
}

Vector2 Canvas::LocalToScreen(Vector2 point) const {
    const float s = scaleFactor();
    return {point.x * s + static_cast<float>(Screen::width()) * 0.5f,
            point.y * s + static_cast<float>(Screen::height()) * 0.5f};
}

}  // namespace engine::ui

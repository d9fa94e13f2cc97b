/*
 * Maps between screen pixels, the fixed-width virtual space and the world. The static functions
 * handle pixels and virtual units from the current Screen size, so a resize takes effect on the
 * next call; the two world conversions add this root's transform.
 */
#include "engine/ui/Root.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Root::Root() {
    UiSystem::Install();
    UiSystem::BumpStructure();
}

Root::~Root() {
    UiSystem::BumpStructure();
}

float Root::PixelSizeAdjustment() {
    // One factor serves both axes, which keeps pixels square: a screen 768 pixels wide gives 2
    // units per pixel, and a height of 1024 pixels becomes 2048 units.
    return kVirtualWidth / static_cast<float>(Screen::width());
}

float Root::VirtualHeight() {
    return static_cast<float>(Screen::height()) * PixelSizeAdjustment();
}

Rect Root::VirtualScreenRect() {
    const float h = VirtualHeight();
    return {-kVirtualWidth * 0.5f, -h * 0.5f, kVirtualWidth, h};
}

Vector2 Root::ScreenToVirtual(Vector2 pixel) {
    const float s = PixelSizeAdjustment();
    // Centring comes before scaling, and VirtualToScreen() undoes the two in reverse order. On a
    // 768 by 1024 screen, pixel (0, 0) becomes (-768, -1024).
    return {(pixel.x - static_cast<float>(Screen::width()) * 0.5f) * s,
            (pixel.y - static_cast<float>(Screen::height()) * 0.5f) * s};
}

Vector2 Root::VirtualToScreen(Vector2 point) {
    const float s = PixelSizeAdjustment();
    return {point.x / s + static_cast<float>(Screen::width()) * 0.5f,
            point.y / s + static_cast<float>(Screen::height()) * 0.5f};
}

Rect Root::SafeArea() {
    const Rect px = Screen::safeArea();
    const Vector2 lo = ScreenToVirtual(px.min());
    const Vector2 hi = ScreenToVirtual(px.max());
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector3 Root::ScreenToWorld(Vector2 pixel) const {
    return transform().TransformPoint(Vector3(ScreenToVirtual(pixel), 0.0f));
}

Vector2 Root::WorldToScreen(Vector3 world) const {
    // Depth in the root's space is dropped, so points that differ only in local z share a pixel.
    return VirtualToScreen(transform().InverseTransformPoint(world).xy());
}

Root* Root::first() {
    return GameObject::FindObjectOfType<Root>(true);
}

}  // namespace engine::ui

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

// The interface root. Everything under it is laid out in a virtual space 1536 units wide whatever the
// screen, with the origin at the centre of the screen and y up; its height follows the screen's aspect.
// The root's own transform places that space in the world (normally at the origin, unscaled).
// Headless, the screen is engine::Screen's size (Screen::SetSize changes it).
class Root : public Behaviour {
  public:
    static constexpr float kVirtualWidth = 1536.0f;

    Root();
    ~Root() override;

    // Virtual units per screen pixel.
    static float PixelSizeAdjustment();
    static float VirtualHeight();
    static Vector2 VirtualSize() { return {kVirtualWidth, VirtualHeight()}; }
    // The whole screen in virtual units, centred on the origin.
    static Rect VirtualScreenRect();
    // Pixels from the bottom left <-> virtual units from the centre.
    static Vector2 ScreenToVirtual(Vector2 pixel);
    static Vector2 VirtualToScreen(Vector2 point);
    // engine::Screen's safe area in virtual units.
    static Rect SafeArea();

    // Through this root's transform.
    Vector3 ScreenToWorld(Vector2 pixel) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // The first live root, or null.
    static Root* first();

    // Off, nothing under this root takes touches (an overlay drawn by another root has the screen).
    bool touchesEnabled() const { return touchesEnabled_; }
    void setTouchesEnabled(bool enabled) { touchesEnabled_ = enabled; }

  private:
    bool touchesEnabled_ = true;
};

}  // namespace engine::ui

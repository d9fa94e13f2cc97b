#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Widget;

// The box a finger can hit: an object is tappable when it has an active, enabled TapArea. By default it
// covers the widget (or rect transform) on the same object and follows its size; with matchWidget off (or
// nothing to match) it is `size` around `center`, in the object's local units.
class TapArea : public Behaviour {
  public:
    TapArea();
    ~TapArea() override;

    void OnEnable() override;
    void OnDisable() override;

    bool matchWidget() const { return matchWidget_; }
    void setMatchWidget(bool v);
    Vector2 size() const { return size_; }
    void setSize(Vector2 s);
    Vector2 center() const { return center_; }
    void setCenter(Vector2 c);

    // Where the box is in the world, with the root above it.
    struct Shape {
        std::array<Vector3, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
        Rect bounds;                       // their xy extent
        bool axisAligned = true;
        Transform* root = nullptr;
        bool Contains(Vector2 p) const;
    };
    // Brought up to date if anything it depends on changed.
    const Shape& shape() const;

    // World corners (bottom-left, top-left, top-right, bottom-right) and their xy extent.
    const std::array<Vector3, 4>& worldCorners() const;
    const Rect& worldBounds() const;
    Vector3 worldCenter() const;
    // Inside the box, rotation included.
    bool Contains(Vector2 worldPoint) const;
    // The Root or Canvas above it, kept with the geometry.
    Transform* uiRoot() const;
    // The depth it is hit at: its widget's, else the highest of the widgets under it, else 0.
    int hitDepth() const;

  private:
    friend class UiSystem;
    void Refresh() const;

    bool matchWidget_ = true;
    Vector2 size_{100.0f, 100.0f};
    Vector2 center_;
    uint64_t version_ = 1;
    size_t activeIndex_ = SIZE_MAX;

    mutable uint64_t cachedTransformVersion_ = UINT64_MAX;
    mutable uint64_t cachedOwnVersion_ = 0;
    mutable uint64_t cachedWidgetVersion_ = 0;
    mutable uint64_t cachedStructure_ = 0;
    mutable uint64_t cachedRects_ = 0;
    mutable const Transform* transform_ = nullptr;  // a component's transform never changes
    // Valid while the structure epoch is unchanged: a widget going away bumps it.
    mutable const Widget* widget_ = nullptr;
    mutable bool usesRect_ = false;
    mutable Shape shape_;
};

}  // namespace engine::ui

#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetAnchor.h"

namespace engine::ui {

// A rectangle of the interface: size in virtual units around a pivot at its transform's position, a depth
// (draw and hit order inside its panel), a colour with alpha, and optional anchors that hold its sides to
// other objects' rectangles. Labels, sprites and textures are widgets.
class Widget : public Behaviour {
  public:
    Widget();
    ~Widget() override;

    void OnEnable() override;
    void OnDisable() override;

    float width() const { return width_; }
    float height() const { return height_; }
    Vector2 size() const { return {width_, height_}; }
    // Negative sizes are taken as zero.
    void setWidth(float w);
    void setHeight(float h);
    void setSize(float w, float h);

    Pivot pivot() const { return PivotFromOffset(pivotOffset_); }
    Vector2 pivotOffset() const { return pivotOffset_; }
    // Keeps the position: the rectangle moves around it.
    void setPivot(Pivot p) { setPivotOffset(PivotOffset(p)); }
    void setPivotOffset(Vector2 offset);

    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }

    const Color& color() const { return color_; }
    virtual void setColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a);
    // This widget's alpha times every widget, panel and canvas-group alpha above it.
    float finalAlpha() const;
    // Active, enabled, final alpha above zero and inside every clipping panel around it.
    bool isVisible() const;
    // Between OnEnable and OnDisable.
    bool isActive() const { return active_; }

    // Anchors. Each side follows its target's rectangle (a widget, a clipping panel's region, the root's
    // screen, a rect transform; else the target's position) converted into this widget's parent space. With
    // both sides of an axis anchored the widget stretches; with one it keeps its size and follows.
    WidgetAnchor leftAnchor;
    WidgetAnchor rightAnchor;
    WidgetAnchor bottomAnchor;
    WidgetAnchor topAnchor;
    AnchorUpdate anchorUpdate = AnchorUpdate::OnUpdate;
    // Every side to the same side of target, `left` ... `top` virtual units away (positive is right/up).
    void SetAnchor(Transform* target, float left = 0.0f, float bottom = 0.0f, float right = 0.0f,
                   float top = 0.0f);
    void SetHorizontalAnchor(Transform* target, float left, float right);
    void SetVerticalAnchor(Transform* target, float bottom, float top);
    void ClearAnchors();
    bool isAnchored() const {
        return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
    }
    // Cheap: some anchor was set (its target may be gone since).
    bool mayBeAnchored() const {
        return leftAnchor.wasSet() || rightAnchor.wasSet() || bottomAnchor.wasSet() || topAnchor.wasSet();
    }
    // Follows the targets now.
    void UpdateAnchors() { UpdateAnchors(NextAnchorPass()); }

    // Native size, where the widget has one (sprites, textures); nothing for a plain widget.
    virtual void MakePixelPerfect() {}

    // Corners bottom-left, top-left, top-right, bottom-right in local and world space.
    std::array<Vector3, 4> localCorners() const;
    const std::array<Vector3, 4>& worldCorners() const;
    // The world corners' extent in xy.
    const Rect& worldRect() const;
    Vector3 localCenter() const;
    Vector3 worldCenter() const;

    // Bumped by every change of size or pivot.
    uint64_t geometryVersion() const { return geometryVersion_; }

  protected:
    void MarkGeometryChanged() { ++geometryVersion_; }

  private:
    friend class UiSystem;
    static uint64_t NextAnchorPass();
    void UpdateAnchors(uint64_t pass);
    void RefreshWorldCache() const;

    float width_ = 100.0f;
    float height_ = 100.0f;
    Vector2 pivotOffset_{0.5f, 0.5f};
    int depth_ = 0;
    Color color_ = Color::white;
    bool active_ = false;
    bool anchorsPending_ = true;
    uint64_t anchorPass_ = 0;
    uint64_t geometryVersion_ = 1;
    size_t registryIndex_ = 0;
    // Per side: its target's rectangle source, resolved again when UI components come or go.
    struct AnchorSource {
        const Transform* target = nullptr;
        uint64_t structure = 0;
        UiSystem::RectSource source;
    };
    // Everything the anchored rectangle was computed from; unchanged, the next pass skips it.
    struct AnchorKey {
        uint64_t parent = 0, self = 0, geometry = 0;
        int screenWidth = 0, screenHeight = 0;
        std::array<uint64_t, 4> target{}, rect{};
        std::array<float, 8> offsets{};
        bool operator==(const AnchorKey&) const = default;
    };
    std::array<AnchorSource, 4> anchorSources_{};
    AnchorKey anchorKey_;
    bool anchorKeyValid_ = false;
    mutable uint64_t cachedTransformVersion_ = UINT64_MAX;
    mutable uint64_t cachedGeometryVersion_ = 0;
    mutable std::array<Vector3, 4> worldCorners_{};
    mutable Rect worldRect_;
};

}  // namespace engine::ui

#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// What a UI object takes from itself and its ancestors: alpha, the panel it is drawn in, canvas-group
// flags, the clipping rectangles around it (world xy) and the interface root it belongs to.
struct UiContext {
    static constexpr int kMaxClips = 8;

    // Widget, panel and canvas-group alphas multiplied, this object's included.
    float alpha = 1.0f;
    // The nearest panel's depth (or canvas sorting order); 0 outside any.
    int panelDepth = 0;
    bool blocksRaycasts = true;
    bool interactable = true;
    int clipCount = 0;
    std::array<Rect, kMaxClips> clips{};
    // The nearest Root or Canvas, or null.
    Transform* root = nullptr;

    void AddClip(const Rect& r) {
        if (clipCount < kMaxClips) clips[static_cast<size_t>(clipCount++)] = r;
    }
    bool ClipContains(Vector2 p) const {
        for (int i = 0; i < clipCount; ++i) {
            const Rect& c = clips[static_cast<size_t>(i)];
            if (p.x < c.xMin() || p.x > c.xMax() || p.y < c.yMin() || p.y > c.yMax()) return false;
        }
        return true;
    }
    bool ClipOverlaps(const Rect& r) const {
        for (int i = 0; i < clipCount; ++i) {
            const Rect& c = clips[static_cast<size_t>(i)];
            if (r.xMax() < c.xMin() || r.xMin() > c.xMax() || r.yMax() < c.yMin() || r.yMin() > c.yMax())
                return false;
        }
        return true;
    }
};

}  // namespace engine::ui

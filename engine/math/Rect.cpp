/*
 * Point and overlap tests by comparing edges; inverse rectangles are flipped into a non-negative
 * copy first, only on request.
 */
#include "engine/math/Rect.h"

namespace engine {

Rect Rect::Normalized() const {
    Rect r = *this;
    if (r.width < 0.0f) {
        // Must precede the sign flip: x 5, width -3 becomes x 2, width 3.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

bool Rect::Contains(Vector2 p, bool allowInverse) const {
    // Unflipped, a negative width puts xMax below xMin, so no point passes.
    Rect r = allowInverse ? Normalized() : *this;
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    Rect a = allowInverse ? Normalized() : *this;
    Rect b = allowInverse ? other.Normalized() : other;
    // Spans 0..2 and 2..4 fail here, since 2 < 2 is false.
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

}  // namespace engine

/*
 * Stores the points of a line together with its width, colour and space settings. The point list
 * alone decides the count, so resizing it or replacing it whole changes which indices SetPosition
 * and GetPosition accept. The style setters keep values as given and draw nothing.
 */
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline through set points, in world space or the object's space.
class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at zero.
    void setPositionCount(int count);
    // Indices outside 0..positionCount-1 are ignored with a warning (reads give zero).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Replaces all points, so the count becomes the size of the new list and needs no
    // setPositionCount first.
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    // A view of the live list: setPositionCount and SetPositions can leave iterators or element
    // references taken from it dangling.
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool value) { useWorldSpace_ = value; }
    bool loop() const { return loop_; }
    void setLoop(bool value) { loop_ = value; }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float value) { startWidth_ = value; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float value) { endWidth_ = value; }
    float widthMultiplier() const { return widthMultiplier_; }
    void setWidthMultiplier(float value) { widthMultiplier_ = value; }
    Color startColor() const { return startColor_; }
    void setStartColor(const Color& c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(const Color& c) { endColor_ = c; }

  private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
};

}  // namespace engine

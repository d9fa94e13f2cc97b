#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSystem;

// A trail behind a moving object. The render pass adds a point when the object has moved minVertexDistance
// since the last one (while emitting) and drops points older than time seconds of scaled time.
class TrailRenderer : public Renderer {
  public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool value) { emitting_ = value; }
    float widthMultiplier() const { return widthMultiplier_; }
    void setWidthMultiplier(float value) { widthMultiplier_ = value; }
    float startWidth() const { return startWidth_; }
    void setStartWidth(float value) { startWidth_ = value; }
    float endWidth() const { return endWidth_; }
    void setEndWidth(float value) { endWidth_ = value; }
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float value) { minVertexDistance_ = value; }
    Color startColor() const { return startColor_; }
    void setStartColor(const Color& c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void setEndColor(const Color& c) { endColor_ = c; }

    void Clear() {
        points_.clear();
        first_ = 0;
    }
    int positionCount() const { return static_cast<int>(points_.size() - first_); }
    // Oldest first; zero for an index out of range.
    Vector3 GetPosition(int index) const;

  private:
    friend class RenderSystem;
    void Advance(double now);

    struct Point {
        Vector3 position;
        double time;
    };
    float time_ = 5.0f;
    bool emitting_ = true;
    float widthMultiplier_ = 1.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float minVertexDistance_ = 0.1f;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    // The live points are those from first_ on; expired ones are dropped in batches, so that a trail that
    // keeps moving reuses its storage rather than taking memory every few points.
    std::vector<Point> points_;
    size_t first_ = 0;
};

}  // namespace engine

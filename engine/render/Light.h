/*
 * Keeps the values that describe one light. Setters only store: nothing here lights a scene or
 * tells other code of a change, so readers see new values when they next call a getter. Intensity
 * and range are held at zero or above by their setters, while the remaining values are kept as
 * passed.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

// A light's settings; the front end lights with them.
class Light : public Behaviour {
  public:
    LightType type() const { return type_; }
    void setType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    // A negative value is stored as 0, so -2 gives 0; there is no upper limit.
    void setIntensity(float value) { intensity_ = value < 0.0f ? 0.0f : value; }
    float range() const { return range_; }
    void setRange(float value) { range_ = value < 0.0f ? 0.0f : value; }
    // Full cone angle in degrees, for spot lights.
    float spotAngle() const { return spotAngle_; }
    void setSpotAngle(float degrees) { spotAngle_ = degrees; }
    LightShadows shadows() const { return shadows_; }
    void setShadows(LightShadows shadows) { shadows_ = shadows; }
    float shadowStrength() const { return shadowStrength_; }
    void setShadowStrength(float value) { shadowStrength_ = value; }

  private:
    LightType type_ = LightType::Point;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
};

}  // namespace engine

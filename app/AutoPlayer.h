#pragma once

#include <optional>
#include <vector>

#include "app/ScriptPlayer.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace app {

// What the bot sees of one thing on the road ahead: where it is and how wide.
struct SeenObject {
    enum class Kind { Threat, Boss, Pickup };
    Kind kind = Kind::Threat;
    float x = 0.0f;
    float z = 0.0f;
    float width = 1.6f;
};

// The road as the bot reads it from the screen: the car and the things on screen.
struct RoadView {
    float carX = 0.0f;
    float carZ = -6.0f;
    std::vector<SeenObject> objects;
};

// The --autoplay bot. It keeps one finger down and steers to the lane whose nearest threat (traffic,
// barriers, shots, missiles) is farthest ahead, takes pick-ups when their lane is safe, and lines up with a
// boss to shoot it. It reads only what is drawn on screen, and never draws random numbers, so a run stays
// deterministic.
class AutoPlayer {
  public:
    static constexpr float kLanes[5] = {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};
    // Lateral speed of the finger in road units a second: a quick thumb, not a teleport.
    static constexpr float kFingerSpeed = 14.0f;
    // Seconds after the run ends (stage clear or death) before the bot closes the program.
    static constexpr double kQuitAfterEnd = 4.0;

    // The road x to steer to. `currentLane` (0-4) is the lane being held; it wins ties, so the car does not
    // weave. Pure, for tests.
    static int ChooseLane(const RoadView& view, int currentLane);
    // The free distance ahead in each lane: how far the nearest threat is (0 when one is beside the car).
    static std::vector<float> FreeAhead(const RoadView& view);

    // Once a frame, before the engine's step: looks at the run scene and moves the finger.
    void Update(double now, const ScriptTargets& targets);

  private:
    std::optional<RoadView> Look(const engine::Camera& camera) const;
    bool TouchPoint(const engine::Camera& camera, float worldX, engine::Vector3& screen) const;

    bool fingerDown_ = false;
    int lane_ = 2;
    float fingerX_ = 0.0f;      // road x under the finger
    engine::Vector3 touchHit_;  // where the finger met the touch surface when it went down
    float offsetX_ = 0.0f;      // finger x minus car x when it went down
    double lastFrame_ = -1.0;
    double endedAt_ = -1.0;
};

}  // namespace app

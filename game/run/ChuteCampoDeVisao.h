#pragma once

namespace engine {
class Camera;
}

// The run camera's kick at a big blast or at the wreck: out by 7 degrees, then back to the run's own field
// of view (the sensitivity value the run controller set, 75 in event modes), never to a fixed one.
class ChuteCampoDeVisao {
  public:
    static constexpr float kChute = 7.0f;

    static void Chuta(engine::Camera& camera);
    // The run's field of view; 60 without a run controller.
    static float Base();
};

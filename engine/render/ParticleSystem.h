#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class RenderSystem;

// Particle emitter state. Nothing is simulated per particle: the system keeps when each live particle dies,
// which is all that particleCount and the stop rules need.
//
// States: stopped, playing (emitting, or stopped emitting while its last particles live out) and paused.
// Time advances in the render pass on scaled time times simulationSpeed (unscaled with useUnscaledTime), only
// while the system is enabled on an active object. A non-looping system stops emitting at duration and stops
// once its last particle dies, duration + startLifetime after Play. With playOnAwake the system plays on each
// OnEnable; OnDisable stops and clears it.
class ParticleSystem : public Behaviour {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles per second.
        float rateOverTime = 10.0f;
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Shortest cycle, so that a zero duration cannot spin the emission loop.
    static constexpr float kMinDuration = 0.05f;

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }

    // withChildren also drives the systems on objects below this one, active or not.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds count particles now; a stopped system starts playing (without emitting) until they die.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isPaused() const { return state_ == State::Paused; }
    int particleCount() const { return static_cast<int>(deaths_.size()); }
    // Room for as many particles as its emission keeps alive at once (within maxParticles), so that a copy
    // made ahead of its use, as a pool's, plays without growing its storage.
    void ReserveParticles();
    // When each live particle dies, oldest first, on the system's own clock (simulationTime), for whoever
    // draws them: a particle's age is startLifetime minus what it has left.
    const std::vector<double>& particleDeaths() const { return deaths_; }
    double simulationTime() const { return simTime_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    enum class State { Stopped, Playing, Paused };

    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& fn);
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void PauseSelf();
    void ClearSelf();
    void AddParticles(int count, double bornAt);
    void RemoveDead();
    void Advance(float dt);

    MainModule main_;
    EmissionModule emission_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    double simTime_ = 0.0;
    double emitCarry_ = 0.0;
    std::vector<double> deaths_;
};

}  // namespace engine

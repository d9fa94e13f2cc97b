/*
 * Runs an emitter's clock and counts its particles by time of death alone. Construction and
 * destruction register and unregister the system with RenderSystem. Play, Stop, Pause and Clear
 * change the state here or across the hierarchy, and Advance then moves the clock, emits, drops
 * the dead and stops a finished system. Death times are on simTime_, which is never reset, while
 * time_ restarts with each cycle, so particles outlive loops and restarts.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    RenderSystem::Register(this);
}
ParticleSystem::~ParticleSystem() {
    RenderSystem::Unregister(this);
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // Walked in place rather than listed: effects start with every hit.
    detail::VisitHierarchy(gameObject(), true, [&fn](GameObject& go) {
        for (auto& c : go.components()) {
            if (!c->IsAlive()) continue;
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) fn(*p);
        }
        return true;
    });
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}
void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PauseSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

// Resuming from pause keeps the cycle time and the emission carry, while any other start resets
// both. Particles still alive are kept either way.
void ParticleSystem::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        RenderSystem::NotePlaying(this);
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    // From stopped, or restarting a system whose last particles were living out.
    state_ = State::Playing;
    RenderSystem::NotePlaying(this);
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    emitting_ = false;
    // Advance skips a paused system, so its particles could never live out; they are dropped and
    // the system stops at once.
    if (behavior == StopBehavior::StopEmittingAndClear || state_ == State::Paused) deaths_.clear();
    if (deaths_.empty()) {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

void ParticleSystem::PauseSelf() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::ClearSelf() {
    deaths_.clear();
    if (state_ == State::Playing && !emitting_) {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    AddParticles(count, simTime_);
    // Drops particles with zero lifetime straight away, so they do not start a stopped system.
    RemoveDead();
    if (state_ == State::Stopped && !deaths_.empty()) {
        state_ = State::Playing;
        RenderSystem::NotePlaying(this);
        emitting_ = false;
    }
}

void ParticleSystem::AddParticles(int count, double bornAt) {
    // Particles over the cap are dropped, not held for later.
    const size_t cap = static_cast<size_t>(std::max(0, main_.maxParticles));
    const double death = bornAt + std::max(0.0f, main_.startLifetime);
    for (int i = 0; i < count && deaths_.size() < cap; ++i)
        deaths_.push_back(death);
}

// With the defaults, ceil(10 * 5.25) + 2 gives room for 55, below the cap of 1000.
void ParticleSystem::ReserveParticles() {
    const double rate = emission_.enabled ? std::max(0.0f, emission_.rateOverTime) : 0.0;
    // Alive at once: a lifetime's emission, plus what one long frame adds before the dead go.
    const double alive = std::ceil(rate * (std::max(0.0f, main_.startLifetime) + 0.25)) + 2.0;
    const double cap = std::max(0, main_.maxParticles);
    deaths_.reserve(static_cast<size_t>(std::min(alive, cap)));
}

void ParticleSystem::RemoveDead() {
    std::erase_if(deaths_, [this](double d) { return d <= simTime_; });
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Advance(float dt) {
    if (state_ != State::Playing) return;
    const double step = static_cast<double>(dt) * std::max(0.0f, main_.simulationSpeed);
    if (step <= 0.0) return;
    const double start = simTime_;
    simTime_ += step;
    if (emitting_) {
        const double duration = std::max(kMinDuration, main_.duration);
        const double rate = emission_.enabled ? std::max(0.0f, emission_.rateOverTime) : 0.0f;
        // Splits the step at cycle ends: with duration 5 and time_ at 4.9, a step of 0.25 runs as
        // 0.1 and then 0.15 into the next loop.
        double done = 0.0;
        while (done < step && emitting_) {
            double span = std::min(step - done, duration - time_);
            if (span < 0.0) span = 0.0;
            // Carries the fraction between spans: rate 10 with spans of 0.04 adds 0.4 each, giving
            // a particle on the third and leaving 0.2.
            emitCarry_ += rate * span;
            int n = static_cast<int>(std::floor(emitCarry_));
            emitCarry_ -= n;
            done += span;
            AddParticles(n, start + done);
            time_ = static_cast<float>(time_ + span);
            // time_ is a float, so the margin keeps rounding just short of the duration from
            // adding a sliver of a span.
            if (time_ + 1e-6 >= duration) {
                if (main_.loop) {
                    time_ = 0.0f;
                } else {
                    time_ = static_cast<float>(duration);
                    emitting_ = false;
                }
            }
        }
    }
    RemoveDead();
    // A one-shot of duration 5 and lifetime 5 stops here at about 10, when its last particle dies.
    if (!emitting_ && deaths_.empty()) {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

}  // namespace engine

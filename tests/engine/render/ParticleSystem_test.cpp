/*
 * Checks a particle system's life cycle: playing, pausing, stopping, one-off emission and the
 * clock it runs on. Make builds a system with known settings, and each test then steps whole
 * frames and compares the particle count, clock or state with simple arithmetic. Playing and
 * emitting are separate states: a system goes on playing while particles it has already emitted
 * are still alive, and stops when the last one dies.
 */
#include "engine/render/ParticleSystem.h"
#include "RenderFixture.h"

using namespace engine;

namespace {

class ParticleTest : public RenderTest {
  protected:
    // Rate 10/s, particles living 1 s, looping 5 s cycles; made inactive so that settings come before
    // OnEnable.
    ParticleSystem& Make(bool playOnAwake = false, Transform* parent = nullptr) {
        auto& go = GameObject::Create("Sparks", false, parent);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main().startLifetime = 1.0f;
        ps.main().playOnAwake = playOnAwake;
        ps.emission().rateOverTime = 10.0f;
        // Activation triggers OnEnable, which reads playOnAwake, so the settings above must
        // already be in place.
        go.SetActive(true);
        return ps;
    }
    // An exact binary fraction, so eight frames add up to exactly one second and the limits below
    // fall on frame boundaries.
    static constexpr double kDt = 0.125;
};

}  // namespace

TEST_F(ParticleTest, LoopingSystemHoldsRateTimesLifetime) {
    auto& ps = Make();
    EXPECT_TRUE(ps.isStopped());
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
    Frames(8, kDt);
    // At 10 per second and 1 s of life, births and deaths balance at about 10; the margin of one
    // covers particles right at the edge of their life.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    Frames(40, kDt);  // across a cycle boundary
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_NEAR(ps.time(), 1.0f, 1e-4f);  // 6 s into 5 s cycles
}

// A copy made ahead of its use reserves what its emission keeps alive: playing it grows nothing, whatever
// the frame length, and a small cap bounds the room.
TEST_F(ParticleTest, ReservedRoomHoldsAPlayingSystem) {
    // Each run lasts about 6 s, longer than one cycle, with frames from 1/60 to 1/4 s.
    for (double dt : {1.0 / 60.0, kDt, 0.25}) {
        auto& ps = Make();
        ps.ReserveParticles();
        // Growing the storage would move it, so an unchanged address after the run shows that the
        // reserved room was enough.
        const auto* storage = ps.particleDeaths().data();
        ps.Play();
        Frames(static_cast<int>(6.0 / dt), dt);
        EXPECT_GT(ps.particleCount(), 0);
        EXPECT_EQ(ps.particleDeaths().data(), storage) << dt;
    }
    auto& capped = Make();
    capped.main().maxParticles = 3;
    capped.ReserveParticles();
    // Rate times lifetime would ask for about 10, but the cap of 3 wins.
    EXPECT_EQ(capped.particleDeaths().capacity(), 3u);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutThenStops) {
    auto& ps = Make();
    ps.Play();
    Frames(8, kDt);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    // Half a second on, the particles born in the last half second before Stop are still alive.
    Frames(4, kDt);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    // This completes a full lifetime since Stop, so even the youngest particle is gone.
    Frames(4, kDt);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    Frames(4, kDt);
    // Clearing removes the living particles at once, so there is nothing to wait for.
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, OneShotSystemStopsAfterDurationPlusLifetime) {
    auto& ps = Make();
    ps.main().loop = false;
    ps.main().duration = 2.0f;
    ps.Play();
    Frames(16, kDt);  // 2 s: emission is over
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    // Particles born just before 2 s live until just before 3 s, so the system must still be
    // playing at 2.875 s.
    Frames(7, kDt);  // 2.875 s
    EXPECT_TRUE(ps.isPlaying());
    Frame(kDt);  // 3 s
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, PauseFreezesAndPlayResumes) {
    auto& ps = Make();
    ps.Play();
    Frames(4, kDt);
    int count = ps.particleCount();
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    // 2.5 s is well past the 1 s lifetime: if particles aged while paused, none would be left.
    Frames(20, kDt);
    EXPECT_EQ(ps.particleCount(), count);
    ps.Play();
    EXPECT_TRUE(ps.isEmitting());
    Frames(8, kDt);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
}

TEST_F(ParticleTest, EmitFromAStoppedSystemPlaysUntilTheyDie) {
    auto& ps = Make();
    ps.main().maxParticles = 20;
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // 5 + 100 is cut to maxParticles, so only 15 more are added.
    ps.Emit(100);
    EXPECT_EQ(ps.particleCount(), 20);
    Frames(8, kDt);
    EXPECT_TRUE(ps.isStopped());
    ps.Emit(3);
    // Only the emitted particles kept this system playing, so clearing them stops it without
    // waiting for a frame.
    ps.Clear();
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleTest, PlayOnAwakePlaysOnEnableAndDisablingClears) {
    auto& ps = Make(true);
    EXPECT_TRUE(ps.isPlaying());
    Frames(4, kDt);
    ps.gameObject().SetActive(false);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
    // Play on awake applies to each enabling, not just the first.
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleTest, StoppedOrInactiveSystemsAdvanceOncePlayedAgain) {
    auto& ps = Make();
    ps.Play();
    Frames(8, kDt);
    ps.Stop();
    // Two seconds without emission outlast the 1 s lifetime, so the system stops by itself before
    // it is played again.
    Frames(16, kDt);
    ASSERT_TRUE(ps.isStopped());
    ps.Play();
    Frames(8, kDt);
    EXPECT_NEAR(ps.particleCount(), 10, 1);

    // Played while its object is off: nothing moves until the object is on again.
    auto& idle = Make();
    idle.gameObject().SetActive(false);
    // Play is remembered while the object is inactive, and emission starts from nothing once it is
    // active again.
    idle.Play();
    Frames(8, kDt);
    EXPECT_EQ(idle.particleCount(), 0);
    idle.gameObject().SetActive(true);
    Frames(8, kDt);
    EXPECT_NEAR(idle.particleCount(), 10, 1);

    // A playing system destroyed between passes is no longer advanced.
    GameObject::DestroyImmediate(idle.gameObject());
    // The idle reference is dangling from here on and must not be used; the remaining system has
    // to advance undisturbed.
    Frames(2, kDt);
    EXPECT_NEAR(ps.particleCount(), 10, 1);
}

TEST_F(ParticleTest, WithChildrenReachesSystemsBelow) {
    auto& parent = Make();
    auto& child = Make(false, &parent.transform());
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    // Children are included by default, and the call reaches them even though the parent is
    // already playing.
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child.isStopped());
}

TEST_F(ParticleTest, TimeFollowsScaleAndSimulationSpeed) {
    auto& scaled = Make();
    auto& unscaled = Make();
    auto& fast = Make();
    unscaled.main().useUnscaledTime = true;
    fast.main().simulationSpeed = 2.0f;
    scaled.Play();
    unscaled.Play();
    fast.Play();
    // Half a second passes: 0.5 at normal speed, 1.0 at double speed.
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(scaled.time(), 0.5f);
    EXPECT_FLOAT_EQ(fast.time(), 1.0f);
    // With game time frozen, the scaled clock holds at 0.5 while the unscaled one runs on to 1.0.
    Time::setTimeScale(0.0f);
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(scaled.time(), 0.5f);
    EXPECT_FLOAT_EQ(unscaled.time(), 1.0f);
}

/*
 * Checks how rigid bodies move under gravity, forces, torque, drag, sleep, constraints and contact
 * with planes, against values worked out by hand. Tests make bodies through the fixture's Body
 * helper, change their state, advance time in fixed steps and read position and velocity back.
 * Body adds no collider, so a test on contact adds one itself. Parameterized groups run one
 * scenario over a table of cases, such as force modes or resting shapes.
 */
#include <cmath>

#include "../../engine/math/MathExpect.h"
#include "PhysicsFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using engine::testing::Near;

namespace {

class RigidbodyTest : public PhysicsTest {
  protected:
    Rigidbody& Body(Vector3 position = Vector3::zero, float mass = 1.0f) {
        auto& go = GameObject::Create("body");
        go.transform().setPosition(position);
        auto& b = go.AddComponent<Rigidbody>();
        b.setMass(mass);
        return b;
    }
};

struct FallCase {
    float dt;
    int steps;
};

class FreeFall : public RigidbodyTest, public ::testing::WithParamInterface<FallCase> {};

// Semi-implicit Euler from rest: v_k = k g dt and y_N = g dt^2 N (N + 1) / 2.
TEST_P(FreeFall, MatchesTheClosedFormOfSemiImplicitEuler) {
    auto [dt, n] = GetParam();
    auto& b = Body(Vector3(0, 100, 0), 3.0f);
    for (int i = 0; i < n; ++i)
        Physics::Simulate(dt);
    const float g = -9.81f;
    float y = 100.0f + g * dt * dt * n * (n + 1) / 2.0f;
    // The tolerance grows with the distance fallen, since rounding adds up over the steps. With dt
    // = 0.02 and 50 steps the drop is 9.81 * 0.0004 * 1275 = 5.00.
    EXPECT_NEAR(b.position().y, y, 1e-4f * std::fabs(100.0f - y) + 1e-4f);
    EXPECT_NEAR(b.velocity().y, g * dt * n, 1e-4f);
    EXPECT_FALSE(b.IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Physics, FreeFall,
                         ::testing::Values(FallCase{0.02f, 1}, FallCase{0.02f, 50},
                                           FallCase{1.0f / 60.0f, 120}));

TEST_F(RigidbodyTest, FollowsTheSettableGlobalGravity) {
    auto& b = Body();
    Physics::setGravity(Vector3(1, 0, 0));
    Step(10);
    // Gravity is global, so it is put back before the checks.
    Physics::setGravity(Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Near(b.velocity(), Vector3(0.2f, 0, 0)));
    // 55 is 10 * 11 / 2, the sum of the step numbers 1 to 10, as in the closed form above with g =
    // 1.
    EXPECT_NEAR(b.position().x, 0.02f * 0.02f * 55, 1e-5f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float atOnce;     // x velocity right after AddForce(10, 0, 0) on a 2 kg body
    float afterStep;  // and after one 0.02 s step
};
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirRule) {
    auto& p = GetParam();
    auto& b = Body(Vector3::zero, 2.0f);
    b.setUseGravity(false);
    b.AddForce(Vector3(10, 0, 0), p.mode);
    EXPECT_FLOAT_EQ(b.velocity().x, p.atOnce);
    Step();
    EXPECT_FLOAT_EQ(b.velocity().x, p.afterStep);
    Step();
    EXPECT_FLOAT_EQ(b.velocity().x, p.afterStep) << "forces last one step";
}

// Impulse and Force divide by the mass of 2; VelocityChange and Acceleration do not. Impulse gives
// 10 / 2 = 5 at once, while Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, both
// held back until the step.
INSTANTIATE_TEST_SUITE_P(Physics, ForceModes,
                         ::testing::Values(ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f,
                                                     10.0f},
                                           ForceCase{"Force", ForceMode::Force, 0.0f, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 0.2f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, DragScalesVelocityByOneOverOnePlusDragDt) {
    auto& b = Body();
    b.setUseGravity(false);
    b.setDrag(2.5f);
    b.setVelocity(Vector3(4, 0, 0));
    const int n = 30;
    Step(n);
    double r = 1.0 / (1.0 + 2.5 * kDt);
    EXPECT_NEAR(b.velocity().x, 4.0 * std::pow(r, n), 1e-5);
    // The position is the sum of the moves, 4 dt (r + r^2 + ... + r^n), written as a geometric
    // series. It starts at r, not 1, because drag acts before the move; here r = 1 / 1.05.
    EXPECT_NEAR(b.position().x, 4.0 * kDt * r * (1.0 - std::pow(r, n)) / (1.0 - r), 1e-4);
}

TEST_F(RigidbodyTest, AngularDragMaxSpeedAndTurning) {
    auto& b = Body();
    b.setUseGravity(false);
    b.setAngularDrag(0.5f);
    b.setAngularVelocity(Vector3(0, 2, 0));
    Step(10);
    // Each step divides the spin by 1.01, so ten leave 2 / 1.01^10 = 1.81.
    EXPECT_NEAR(b.angularVelocity().y, 2.0 * std::pow(1.0 / (1.0 + 0.5 * kDt), 10), 1e-5);

    b.setAngularDrag(0.0f);
    b.setAngularVelocity(Vector3(0, 0, 20));
    Step();
    EXPECT_NEAR(b.angularVelocity().magnitude(), 7.0f, 1e-5f) << "default maxAngularVelocity";

    auto& spinner = Body();
    spinner.setUseGravity(false);
    spinner.setAngularDrag(0.0f);
    spinner.setAngularVelocity(Vector3(0, Mathf::PI / 2, 0));  // a quarter turn a second
    Step(50);
    EXPECT_TRUE(engine::testing::SameRotation(spinner.rotation(), Quaternion::Euler(0, 90, 0), 0.05f));
}

TEST_F(RigidbodyTest, TorqueDividesByTheInertiaInTheBodyFrame) {
    auto& b = Body();
    b.setInertiaTensor(Vector3(1, 4, 1));
    b.AddTorque(Vector3(1, 0, 0), ForceMode::Impulse);
    EXPECT_TRUE(Near(b.angularVelocity(), Vector3(1, 0, 0)));

    auto& turned = Body();
    turned.setInertiaTensor(Vector3(1, 4, 1));
    turned.MoveRotation(Quaternion::Euler(0, 0, 90));  // its heavy y axis now lies along world x
    turned.AddTorque(Vector3(1, 0, 0), ForceMode::Impulse);
    // The world x torque meets the body's y inertia of 4, so 1 / 4 = 0.25; dividing in world axes
    // would give 1.
    EXPECT_TRUE(Near(turned.angularVelocity(), Vector3(0.25f, 0, 0)));

    auto& heavy = Body(Vector3::zero, 2.0f);  // default inertia follows the mass
    heavy.setAngularDrag(0.0f);
    // With no mode given, the torque acts over the next step like a force: 1 / 2 * 0.02 = 0.01.
    heavy.AddTorque(Vector3(0, 1, 0));
    Step();
    EXPECT_NEAR(heavy.angularVelocity().y, 0.5f * kDt, 1e-6f);
}

TEST_F(RigidbodyTest, RelativeForceActsAlongTheBodyAxes) {
    auto& b = Body();
    b.setUseGravity(false);
    b.MoveRotation(Quaternion::Euler(0, 90, 0));
    // After 90 degrees about y, the body's z axis points along world x.
    b.AddRelativeForce(Vector3(0, 0, 2), ForceMode::VelocityChange);
    EXPECT_TRUE(Near(b.velocity(), Vector3(2, 0, 0)));
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForcesAndMoveAtOnce) {
    auto& b = Body(Vector3(0, 5, 0));
    b.setIsKinematic(true);
    b.AddForce(Vector3(100, 0, 0), ForceMode::Impulse);
    Step(10);
    EXPECT_TRUE(Near(b.position(), Vector3(0, 5, 0)));
    EXPECT_TRUE(Near(b.velocity(), Vector3::zero));
    b.MovePosition(Vector3(1, 2, 3));
    // Read with no step in between: for a kinematic body the move must reach the transform at
    // once.
    EXPECT_TRUE(Near(b.transform().position(), Vector3(1, 2, 3)));
    b.MoveRotation(Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(engine::testing::SameRotation(b.transform().rotation(), Quaternion::Euler(0, 30, 0)));
}

TEST_F(RigidbodyTest, SleepingBodiesStayUntilWoken) {
    auto& b = Body(Vector3(0, 5, 0));
    b.setVelocity(Vector3(1, 0, 0));
    b.Sleep();
    EXPECT_TRUE(b.IsSleeping());
    Step(10);
    EXPECT_TRUE(Near(b.position(), Vector3(0, 5, 0)));
    EXPECT_TRUE(Near(b.velocity(), Vector3::zero));
    b.AddForce(Vector3(0, 1, 0));
    EXPECT_FALSE(b.IsSleeping());
    Step();
    // The upward push of 1 serves to wake the body; gravity outweighs it on a mass of 1, so the
    // body sinks.
    EXPECT_LT(b.position().y, 5.0f);
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenMovedByCodeOrReactivated) {
    auto& moved = Body(Vector3(0, 5, 0));
    auto& pooled = Body(Vector3(0, 5, 0));
    moved.Sleep();
    pooled.Sleep();
    pooled.gameObject().SetActive(false);
    Step(2);
    // Nothing wakes the bodies explicitly: the write to the transform and the reactivation must do
    // it by the next step, in which both already fall.
    moved.transform().setPosition(Vector3(0, 10, 0));
    pooled.gameObject().SetActive(true);
    Step();
    EXPECT_FALSE(moved.IsSleeping());
    EXPECT_FALSE(pooled.IsSleeping());
    EXPECT_LT(moved.position().y, 10.0f);
    EXPECT_LT(pooled.position().y, 5.0f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeWorldAxes) {
    auto& b = Body();
    // Freezing y also holds the body against gravity, which stays on, so the whole move is 1 *
    // 0.02 * 10 = 0.2 along x.
    b.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    b.setVelocity(Vector3(1, 0, 0));
    b.AddTorque(Vector3(0, 5, 0), ForceMode::VelocityChange);
    Step(10);
    EXPECT_TRUE(Near(b.position(), Vector3(0.2f, 0, 0)));
    EXPECT_TRUE(engine::testing::SameRotation(b.rotation(), Quaternion::identity));
}

TEST_F(RigidbodyTest, BodiesOfInactiveObjectsDoNotMove) {
    auto& b = Body(Vector3(0, 5, 0));
    b.gameObject().SetActive(false);
    Step(10);
    EXPECT_TRUE(Near(b.position(), Vector3(0, 5, 0)));
}

TEST_F(RigidbodyTest, TheFrameLoopStepsBodiesOncePerFixedStep) {
    auto& b = Body(Vector3(0, 10, 0));
    Time::setFixedDeltaTime(0.02f);
    // Time advances through the frame loop instead of Step; frames as long as the fixed step give
    // one step each, six in all.
    Frames(6, 0.02);
    EXPECT_NEAR(b.velocity().y, -9.81f * 0.02f * 6, 1e-4f);
}

// Plane contact.

struct RestCase {
    const char* name;
    bool sphere;
    Vector3 scale;
    Vector3 euler;
    float restY;  // centre height on a plane at y = 0
};
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaneRest : public RigidbodyTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(PlaneRest, AFallingBodyStopsOnThePlane) {
    auto& p = GetParam();
    Plane("road", Vector3::zero);
    auto& b = Body(Vector3(0, 4, 0));
    b.transform().setLocalScale(p.scale);
    b.transform().setEulerAngles(p.euler);
    if (p.sphere) {
        b.gameObject().AddComponent<SphereCollider>();
    } else {
        b.gameObject().AddComponent<BoxCollider>();
    }
    // The longest fall, 3.5 units, takes about 0.85 s, so two seconds leave time to settle; the 50
    // steps further down let the body fall asleep.
    Step(100);
    EXPECT_NEAR(b.position().y, p.restY, 1e-4f);
    EXPECT_NEAR(b.velocity().y, 0.0f, 1e-6f);
    Step(50);
    EXPECT_TRUE(b.IsSleeping()) << "a body at rest falls asleep";
    EXPECT_NEAR(b.position().y, p.restY, 1e-4f);
}

// Rest height is how far the shape reaches below its centre: half of 1, half of 3, sqrt(0.5) for
// the cube on its edge, and 0.5 * 2 for the sphere, whose largest scale factor counts. The tilted
// box is expected to stay on its edge, so plane contact must not tip it over.
INSTANTIATE_TEST_SUITE_P(
    Physics, PlaneRest,
    ::testing::Values(RestCase{"Box", false, Vector3::one, Vector3::zero, 0.5f},
                      RestCase{"TallBox", false, Vector3(1, 3, 1), Vector3::zero, 1.5f},
                      RestCase{"TiltedBox", false, Vector3::one, Vector3(0, 0, 45), 0.70710678f},
                      RestCase{"ScaledSphere", true, Vector3(2, 1, 1), Vector3::zero, 1.0f}),
    [](const auto& p) { return std::string(p.param.name); });

struct BounceCase {
    float bounciness;
    float friction;
    Vector3 expected;  // velocity after hitting the plane at (3, -2, 0), gravity off
};

class PlaneResponse : public RigidbodyTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(PlaneResponse, RemovesOrReflectsTheNormalSpeedAndFrictionSlowsTheRest) {
    auto& p = GetParam();
    auto& plane = Plane("road", Vector3::zero);
    plane.setBounciness(p.bounciness);
    plane.setFriction(p.friction);
    // The box's lower face starts 0.02 above the plane and moves 0.04 in one step, so it ends 0.02
    // inside and the contact has to push it back.
    auto& b = Body(Vector3(0, 0.52f, 0));
    b.setUseGravity(false);
    b.setDrag(0.0f);
    b.gameObject().AddComponent<BoxCollider>();
    b.setVelocity(Vector3(3, -2, 0));
    Step();
    EXPECT_TRUE(Near(b.velocity(), p.expected, 1e-5f));
    EXPECT_NEAR(b.position().y, 0.5f, 1e-5f) << "pushed back out";
}

// The normal speed of 2 comes back times the bounciness: 0, 2 or 1. Friction takes its factor
// times that normal speed, 0.5 * 2 = 1, from the 3 along the plane; a factor of 10 would take 20,
// but the slide stops at zero and does not reverse.
INSTANTIATE_TEST_SUITE_P(Physics, PlaneResponse,
                         ::testing::Values(BounceCase{0.0f, 0.0f, Vector3(3, 0, 0)},
                                           BounceCase{1.0f, 0.0f, Vector3(3, 2, 0)},
                                           BounceCase{0.5f, 0.0f, Vector3(3, 1, 0)},
                                           BounceCase{0.0f, 0.5f, Vector3(2, 0, 0)},
                                           BounceCase{0.0f, 10.0f, Vector3(0, 0, 0)}));

TEST_F(RigidbodyTest, TiltedPlaneHoldsTheBodyAtItsSurface) {
    auto& plane = Plane("ramp", Vector3(0, 1, 0), Vector3(0, 0, 30));
    auto& b = Body(Vector3(0, 4, 0));
    auto& box = b.gameObject().AddComponent<BoxCollider>();
    Step(100);
    Vector3 n = plane.worldNormal();
    // Height of the centre above the tilted surface, along its normal; while the box touches the
    // plane this equals the reach of the box in that direction.
    float height = Vector3::Dot(n, b.position()) - plane.worldDistance();
    EXPECT_NEAR(height, box.ComputeWorldShape().Reach(n), 1e-3f);
    EXPECT_NEAR(Vector3::Dot(b.velocity(), n), 0.0f, 1e-4f);
    EXPECT_GT(b.velocity().magnitude(), 1.0f) << "slides down without friction";
}

struct PassCase {
    const char* name;
    bool kinematic, trigger, planeDisabled, planeInactive;
};
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class PassesThroughPlane : public RigidbodyTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassesThroughPlane, OnlySolidCollidersOfDynamicBodiesMeetEnabledPlanes) {
    auto& p = GetParam();
    auto& plane = Plane("road", Vector3::zero);
    plane.setEnabled(!p.planeDisabled);
    if (p.planeInactive) plane.gameObject().SetActive(false);
    auto& b = Body(Vector3(0, 1, 0));
    b.gameObject().AddComponent<BoxCollider>().setIsTrigger(p.trigger);
    if (p.kinematic) {
        // A kinematic body does not fall, so it is put below the plane by hand; the steps must
        // leave it there rather than push it up.
        b.setIsKinematic(true);
        b.MovePosition(Vector3(0, -3, 0));
    }
    // 60 steps drop a free body about 7.2, from 1 to -6.2, well past the plane.
    Step(60);
    EXPECT_LT(b.position().y, -1.0f);
}

// Each case breaks one condition for contact and leaves the others met.
INSTANTIATE_TEST_SUITE_P(Physics, PassesThroughPlane,
                         ::testing::Values(PassCase{"Kinematic", true, false, false, false},
                                           PassCase{"Trigger", false, true, false, false},
                                           PassCase{"DisabledPlane", false, false, true, false},
                                           PassCase{"InactivePlane", false, false, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

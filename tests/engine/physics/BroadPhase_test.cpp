/*
 * Checks collision detection against slower answers worked out in the test itself. One part stirs
 * a random scene of boxes and spheres, steps physics and compares the trigger pairs the world
 * reports with those found by testing each collider against each later one. The other part checks
 * the overlap test that the slow answer rests on: random boxes against a method that clips edges,
 * and a sphere against a turned box at hand-computed distances. The random streams have fixed
 * seeds, so a failing step or case number can be reproduced.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/math/RandomStream.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

using Pairs = std::vector<std::pair<uint64_t, uint64_t>>;

// Every pair the step should report, found the slow way.
Pairs BruteForcePairs(const std::vector<Collider*>& colliders) {
    Pairs out;
    std::vector<WorldShape> shapes;
    for (auto* c : colliders)
        shapes.push_back(c->ComputeWorldShape());
    auto takesPart = [](const Collider* c) {
        return c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().destroyPending();
    };
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            // A pair counts when both sides take part and at least one is a trigger; two solid
            // colliders give no trigger pair.
            if (!takesPart(a) || !takesPart(b) || (!a->isTrigger() && !b->isTrigger())) continue;
            if (&a->gameObject() == &b->gameObject()) continue;
            // The null test matters: two colliders without a body both return null, which must not
            // read as sharing one.
            if (a->attachedRigidbody() && a->attachedRigidbody() == b->attachedRigidbody()) continue;
            if (!WorldShape::Overlap(shapes[i], shapes[j])) continue;
            // Smaller id first, so a pair has one spelling whichever collider came first in the
            // list; with the sort below, this lets the result be compared element by element.
            out.emplace_back(std::min(a->GetInstanceID(), b->GetInstanceID()),
                             std::max(a->GetInstanceID(), b->GetInstanceID()));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

class BroadPhase : public PhysicsTest, public ::testing::WithParamInterface<uint64_t> {
  protected:
    Vector3 Spot(float spreadX, float spreadZ) {
        return Vector3(rng_.Range(-spreadX, spreadX), rng_.Range(-3.0f, 3.0f), rng_.Range(-spreadZ, spreadZ));
    }

    // The test parameter is the seed, so each instance stirs its own scene.
    RandomStream rng_{GetParam(), 7};
};

// A random road scene, stirred every step: moves, teleports, turns, new sizes, toggles, deactivations,
// parents, casts between steps, and a change of the axis the colliders spread along. The sweep must report
// exactly the brute-force pairs.
TEST_P(BroadPhase, ReportsTheSamePairsAsBruteForce) {
    std::vector<Collider*> colliders;
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 6; ++i) {
        auto& go = GameObject::Create("body");
        go.transform().setPosition(Spot(10, 40));
        auto& rb = go.AddComponent<Rigidbody>();
        // Gravity does not pull kinematic bodies, so the shapes measured after a step are those
        // the step worked on.
        rb.setIsKinematic(true);
        bodies.push_back(&go);
    }
    for (int i = 0; i < 160; ++i) {
        // About one collider in eight hangs under a body, so some moves come from a parent. The
        // upper bound of an integer Range is exclusive, as the index into the six bodies needs.
        Transform* parent =
            rng_.Range(0, 8) == 0 ? &bodies[static_cast<size_t>(rng_.Range(0, 6))]->transform() : nullptr;
        auto& go = GameObject::Create("c" + std::to_string(i), true, parent);
        go.transform().setPosition(Spot(10, 40));
        Collider* c;
        if (rng_.Range(0, 5) < 3) {
            auto& box = go.AddComponent<BoxCollider>();
            box.setSize(Vector3(rng_.Range(0.3f, 4.0f), rng_.Range(0.3f, 2.0f), rng_.Range(0.3f, 5.0f)));
            if (rng_.Range(0, 2) == 0) go.transform().setRotation(rng_.rotation());
            c = &box;
        } else {
            auto& sphere = go.AddComponent<SphereCollider>();
            sphere.setRadius(rng_.Range(0.2f, 2.0f));
            c = &sphere;
        }
        if (rng_.Range(0, 6) == 0)
            go.transform().setLocalScale(Vector3(rng_.Range(0.5f, 2.0f), 1, rng_.Range(0.5f, 2.0f)));
        c->setIsTrigger(rng_.Range(0, 3) == 0);
        colliders.push_back(c);
    }
    // Two colliders on one object: they never pair with each other.
    colliders.push_back(&colliders[0]->gameObject().AddComponent<SphereCollider>());
    colliders.back()->setIsTrigger(true);

    size_t seenPairs = 0;
    for (int step = 0; step < 40; ++step) {
        float spreadX = step < 20 ? 10.0f : 60.0f;  // then wide across x: the sweep axis changes
        float spreadZ = step < 20 ? 40.0f : 5.0f;
        for (auto* c : colliders) {
            auto& t = c->transform();
            int roll = rng_.Range(0, 100);
            // At step 20 each collider jumps to the new spread. Otherwise the roll works in
            // percentages: 3 teleport, 37 nudge, 5 turn, 3 toggle enabled, 2 toggle active, 1
            // toggle trigger, 2 resize, and the other 47 leave the collider alone.
            if (step == 20 || roll < 3) {
                t.setPosition(Spot(spreadX, spreadZ));
            } else if (roll < 40) {
                t.setPosition(t.position() + Vector3(rng_.Range(-0.5f, 0.5f), 0, rng_.Range(-1.0f, 1.0f)));
            } else if (roll < 45) {
                t.setRotation(rng_.rotation());
            } else if (roll < 48) {
                c->setEnabled(!c->enabled());
            } else if (roll < 50) {
                c->gameObject().SetActive(!c->gameObject().activeSelf());
            } else if (roll < 51) {
                c->setIsTrigger(!c->isTrigger());
            } else if (roll < 53) {
                // A new size without a move.
                if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                    box->setSize(Vector3(rng_.Range(0.3f, 4.0f), 1.0f, rng_.Range(0.3f, 5.0f)));
                } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                    sphere->setRadius(rng_.Range(0.2f, 2.0f));
                }
            }
        }
        // A query between steps brings the records up to date before the step does.
        if (step % 3 == 1) Physics::Raycast(Ray(Vector3(0, 0, -60), Vector3::forward), 120.0f);
        for (auto* b : bodies)
            b->transform().setPosition(b->transform().position() + Vector3(0, 0, -0.7f));
        Step();
        auto expected = BruteForcePairs(colliders);
        ASSERT_EQ(PhysicsWorld::Get().TriggerPairs(), expected) << "step " << step;
        seenPairs += expected.size();
    }
    EXPECT_GT(seenPairs, 100u) << "the scene should be busy enough to mean something";
}

INSTANTIATE_TEST_SUITE_P(Physics, BroadPhase, ::testing::Values(1u, 2u, 3u));

// Independent truth for two boxes: convex solids meet iff a corner of one lies in the other or an edge of one
// crosses the other.
struct TestBox {
    Vector3 c;
    Vector3 axis[3];
    float e[3];
};

TestBox FromShape(const WorldShape& s, float grow) {
    return {s.center,
            {s.axis[0], s.axis[1], s.axis[2]},
            {s.extents.x + grow, s.extents.y + grow, s.extents.z + grow}};
}

// Clips the segment p + t d, t from 0 to 1, against the box's three pairs of faces and hits if
// some t survives all three. From (-2, 0, 0) to (2, 0, 0) against half extents of 1, the x axis
// gives o = -2 and v = 4, so t runs from 0.25 to 0.75. A segment wholly inside keeps 0 to 1 and
// counts as a hit.
bool SegmentHitsBox(Vector3 p, Vector3 q, const TestBox& b) {
    float t0 = 0.0f, t1 = 1.0f;
    Vector3 d = q - p;
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(p - b.c, b.axis[i]);
        float v = Vector3::Dot(d, b.axis[i]);
        // Parallel to this pair of faces: dividing by v would blow up, and the segment is either
        // between them along its whole length or outside.
        if (std::fabs(v) < 1e-9f) {
            if (std::fabs(o) > b.e[i]) return false;
            continue;
        }
        float a = (-b.e[i] - o) / v, z = (b.e[i] - o) / v;
        if (a > z) std::swap(a, z);
        t0 = std::max(t0, a);
        t1 = std::min(t1, z);
        if (t0 > t1) return false;
    }
    return true;
}

std::array<Vector3, 8> Corners(const TestBox& b) {
    std::array<Vector3, 8> out;
    for (int k = 0; k < 8; ++k) {
        // Bits 0, 1 and 2 of k choose the side along axes 0, 1 and 2: k = 5 is plus, minus, plus.
        out[static_cast<size_t>(k)] = b.c + b.axis[0] * (k & 1 ? b.e[0] : -b.e[0]) +
                                      b.axis[1] * (k & 2 ? b.e[1] : -b.e[1]) +
                                      b.axis[2] * (k & 4 ? b.e[2] : -b.e[2]);
    }
    return out;
}

bool MeetByEdges(const TestBox& a, const TestBox& b) {
    auto ca = Corners(a);
    for (int k = 0; k < 8; ++k) {
        for (int bit : {1, 2, 4}) {
            if (k & bit) continue;  // each edge once: from a corner to its neighbour along one axis
            if (SegmentHitsBox(ca[static_cast<size_t>(k)], ca[static_cast<size_t>(k | bit)], b)) return true;
        }
    }
    return false;
}

bool BoxesMeet(const WorldShape& sa, const WorldShape& sb, float grow) {
    TestBox a = FromShape(sa, grow), b = FromShape(sb, grow);
    // Both directions are needed: when b lies wholly within a, no edge of a touches b, but b's
    // edges are inside a.
    return MeetByEdges(a, b) || MeetByEdges(b, a);  // an edge inside counts as crossing, corners included
}

TEST(WorldShapeTest, BoxSeparatingAxisTestAgreesWithEdgeCrossings) {
    RandomStream rng(42, 1);
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        auto random = [&] {
            Vector3 half(rng.Range(0.1f, 2.0f), rng.Range(0.1f, 2.0f), rng.Range(0.1f, 2.0f));
            Vector3 c(rng.Range(-2.5f, 2.5f), rng.Range(-2.5f, 2.5f), rng.Range(-2.5f, 2.5f));
            return WorldShape::OrientedBox(c, half,
                                           rng.Range(0, 4) == 0 ? Quaternion::identity : rng.rotation());
        };
        WorldShape a = random(), b = random();
        // Asks the reference twice, with half extents 0.001 larger and 0.001 smaller; the smallest
        // random half extent, 0.1, stays positive.
        bool loose = BoxesMeet(a, b, 1e-3f), tight = BoxesMeet(a, b, -1e-3f);
        if (loose != tight) continue;  // grazing: too close to call in floats
        EXPECT_EQ(WorldShape::Overlap(a, b), loose) << "case " << i;
        (loose ? overlapping : apart)++;
    }
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}

TEST(WorldShapeTest, SphereAgainstTurnedBoxUsesTheClosestPoint) {
    WorldShape box = WorldShape::OrientedBox(Vector3::zero, Vector3(1, 1, 1), Quaternion::Euler(0, 0, 45));
    // Towards a corner (at sqrt(2) along y) and towards a face (normal (1, 1, 0) / sqrt(2), at 1).
    EXPECT_TRUE(WorldShape::Overlap(box, WorldShape::Ball(Vector3(0, 1.9f, 0), 0.5f)));
    // The ball's near side is at 2.0 - 0.5 = 1.5, past the corner at 1.414; the ball above, at
    // 1.9, reaches down to 1.4.
    EXPECT_FALSE(WorldShape::Overlap(box, WorldShape::Ball(Vector3(0, 2.0f, 0), 0.5f)));
    EXPECT_TRUE(WorldShape::Overlap(box, WorldShape::Ball(Vector3(1.05f, 1.05f, 0), 0.5f)));
    // Along the face normal the centre is at 1.1 sqrt(2) = 1.556, so the ball stops at 1.056,
    // short of the face at 1; with 1.05 it reaches 0.985.
    EXPECT_FALSE(WorldShape::Overlap(box, WorldShape::Ball(Vector3(1.1f, 1.1f, 0), 0.5f)));
}

}  // namespace

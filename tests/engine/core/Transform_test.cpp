/*
 * Checks how transforms in a hierarchy combine: world position, rotation and scale through
 * parents, reparenting, Euler angles, and the active state that passes down from ancestors. Most
 * tests build a small hierarchy, change one link and compare world values with numbers worked out
 * by hand. The last test has no fixed numbers: it compares a chain whose placement was read before
 * a change with one built with the change already made, so a stale cached value shows up as a
 * difference.
 */
#include "engine/core/Transform.h"

#include <functional>
#include <utility>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {
// Compares each component separately with EXPECT, so one failure reports every component that is
// off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", true, &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) into +x; scale 2 doubles the offset.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    // The same steps undone: (12, 0, 0) minus the parent's position is (2, 0, 0), turning back by
    // 90 degrees gives (0, 0, 2), and dividing by the scale of 2 gives (0, 0, 1).
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldPlacement) {
    auto& parent = GameObject::Create("p");
    parent.transform().setPosition({5, 0, 0});
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    a.transform().setPosition({1, 2, 3});
    b.transform().setPosition({1, 2, 3});
    // With true the world position stays and the local one is recomputed: 1 - 5 = -4 in x. With
    // false the local position stays and the object moves in the world: 5 + 1 = 6.
    a.transform().SetParent(&parent.transform(), true);
    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(a.transform().position(), {1, 2, 3});
    ExpectNear(a.transform().localPosition(), {-4, 2, 3});
    ExpectNear(b.transform().position(), {6, 2, 3});
    EXPECT_EQ(parent.transform().childCount(), 2);
    // Siblings are numbered from zero in the order they were attached, so b comes after a.
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    auto& go = GameObject::Create("e");
    // Each angle is brought into range by whole turns: -30 + 360 = 330 and 370 - 360 = 10, while
    // 45 is already inside.
    go.transform().setEulerAngles({-30, 370, 45});
    ExpectNear(go.transform().eulerAngles(), {330, 10, 45}, 1e-3f);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    auto& go = GameObject::Create("r");
    go.transform().setPosition({1, 0, 0});
    // A positive turn about +y takes +z to +x, and so +x to -z, which moves (1, 0, 0) to (0, 0,
    // -1). The object's own rotation turns by the same 90 degrees.
    go.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(go.transform().position(), {0, 0, -1});
    ExpectNear(go.transform().eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivates) {
    auto& off = GameObject::Create("off", false);
    auto& go = GameObject::Create("go");
    EXPECT_TRUE(go.activeInHierarchy());
    // The object's own switch is untouched; only the state derived from its ancestors changes.
    // That is why activeSelf stays true below.
    go.transform().SetParent(&off.transform());
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_TRUE(go.activeSelf());
}

// activeInHierarchy is kept as a flag: every change of an ancestor's state or of the parent reaches the
// whole subtree below.
TEST_F(TransformTest, ActivityFollowsAncestorsThroughActivationAndReparenting) {
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid", true, &root.transform());
    auto& leaf = GameObject::Create("leaf", true, &mid.transform());
    auto& other = GameObject::Create("other", false);
    EXPECT_TRUE(leaf.activeInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.transform().SetParent(nullptr);  // out from under the inactive root: active again, leaf too
    EXPECT_TRUE(leaf.activeInHierarchy());
    mid.transform().SetParent(&other.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    other.SetActive(true);
    // One inactive ancestor is enough to keep leaf off: other is now active, but mid, between
    // them, is not.
    mid.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // A child made under an inactive parent starts inactive.
    auto& late = GameObject::Create("late", true, &root.transform());
    EXPECT_FALSE(late.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(late.activeInHierarchy());
}

// World placement is cached per part: a change anywhere up the chain must reach every part of every
// descendant, even ones read (and so cached) just before. Compared with a chain built fresh after the change.
TEST_F(TransformTest, CachedPlacementFollowsEveryChangeUpTheChain) {
    // Holds plain pointers into the hierarchy, valid only while its objects exist.
    struct Chain {
        Transform* top;
        Transform* mid;
        Transform* leaf;
    };
    // Both chains go through the same setup, so they can differ only in when the change comes. A
    // null change leaves the chain as set up. The yaw and uneven scale on mid keep its part from
    // being trivial when the chain is combined.
    auto build = [](const std::function<void(Transform&)>& change) {
        auto& top = GameObject::Create("top");
        auto& mid = GameObject::Create("mid", true, &top.transform());
        auto& leaf = GameObject::Create("leaf", true, &mid.transform());
        top.transform().setPosition({1, 2, 3});
        mid.transform().setLocalEulerAngles({0, 30, 0});
        mid.transform().setLocalScale({2, 1, 1});
        leaf.transform().setLocalPosition({0, 0, 4});
        if (change) change(top.transform());
        return Chain{&top.transform(), &mid.transform(), &leaf.transform()};
    };
    // Asks for every kind of world placement and discards the results; the calls matter only
    // because they fill the caches.
    auto read = [](const Transform& t) {
        (void)t.position(), (void)t.rotation(), (void)t.lossyScale(), (void)t.localToWorldMatrix();
        (void)t.worldToLocalMatrix();
    };
    const std::vector<std::pair<const char*, std::function<void(Transform&)>>> changes = {
        {"move",
         [](Transform& t) {
             t.setPosition({-5, 0, 7});
         }},
        {"turn",
         [](Transform& t) {
             t.setEulerAngles({10, 45, 0});
         }},
        {"scale",
         [](Transform& t) {
             t.setLocalScale({3, 3, 0.5f});
         }},
        // A move keeps the rotations and scales below cached: one that follows a turn must not keep the old.
        {"turn then move",
         [](Transform& t) {
             t.setEulerAngles({10, 45, 0});
             t.setPosition({-5, 0, 7});
         }},
        {"move then scale",
         [](Transform& t) {
             t.setLocalPosition({-5, 0, 7});
             t.setLocalScale({3, 3, 0.5f});
         }},
    };
    for (const auto& [name, change] : changes) {
        // Adds the name of the change to any failure message inside the loop.
        SCOPED_TRACE(name);
        // The order here is the point of the test: build, read, then change. Without the read
        // there would be no cached values to go stale, and the comparison would prove little.
        Chain warm = build(nullptr);
        read(*warm.top), read(*warm.mid), read(*warm.leaf);
        change(*warm.top);
        Chain fresh = build(change);
        // Only mid and leaf are compared, since the question is whether a change to top reaches
        // its descendants.
        for (auto [a, b] : {std::pair{warm.mid, fresh.mid}, std::pair{warm.leaf, fresh.leaf}}) {
            EXPECT_EQ(a->position(), b->position());
            EXPECT_EQ(a->rotation(), b->rotation());
            EXPECT_EQ(a->lossyScale(), b->lossyScale());
            EXPECT_EQ(a->localToWorldMatrix(), b->localToWorldMatrix());
            EXPECT_EQ(a->InverseTransformPoint({1, 1, 1}), b->InverseTransformPoint({1, 1, 1}));
        }
    }
}

/*
 * Checks what rays and overlap queries find in small scenes with known distances: nearest hit, hit
 * order, masks, the trigger flag, planes, and colliders that change between queries. Tests on the
 * shared scene query a row of named objects and compare the names and distances that come back;
 * others build their own boxes. Several change a transform, layer or activity and query again with
 * no step, so the answers must come from the current state. The last tests cover the shape helpers
 * of a single collider and the layer-name and mask functions.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../engine/math/MathExpect.h"
#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"

using namespace engine;
using engine::testing::Near;

namespace {

// One scene for every cast: along +z from the origin at y = 1 lie "ignored" (Ignore Raycast layer, z = 3),
// "trigger" (z = 5), "box" (z = 10) and "ball" (radius 2 after scale, z = 20). "touch" (layer 8) is off to
// the right, "diamond" (turned 45 degrees) off to the left, and the road plane is y = 0.
class RaycastTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("ignored", Vector3(0, 1, 3)).gameObject().setLayer(Physics::IgnoreRaycastLayer);
        Box("trigger", Vector3(0, 1, 5), Vector3(2, 2, 2), true);
        Box("box", Vector3(0, 1, 10), Vector3(2, 2, 2));
        auto& ball = Sphere("ball", Vector3(0, 1, 20), 1.0f);
        // The largest scale factor sets the radius: 1 scaled by (1, 2, 1) gives 2, as the casts
        // along z and along x both expect.
        ball.transform().setLocalScale(Vector3(1, 2, 1));
        Box("touch", Vector3(5, 1, 0)).gameObject().setLayer(LayerMask::NameToLayer("Touch"));
        Box("diamond", Vector3(-5, 1, 0)).transform().setEulerAngles(Vector3(0, 45, 0));
        Plane("road", Vector3::zero);
    }

    // A plane is reported through its own field, not as a collider; the prefix keeps it from
    // passing for a collider of the same name.
    static std::string NameOf(const RaycastHit& hit) {
        if (hit.collider) return hit.collider->gameObject().name();
        if (hit.plane) return "plane:" + hit.plane->gameObject().name();
        return "?";
    }
};

struct CastCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    bool hitTriggers;
    const char* expected;  // "" for no hit
    float distance;
    Vector3 normal;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.name;
}

class Casts : public RaycastTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(Casts, FindTheNearestHitTheRulesAllow) {
    auto& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(Ray(c.origin, c.direction), c.maxDistance, c.mask, hit, c.hitTriggers);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(found) << "hit " << NameOf(hit);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(NameOf(hit), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_TRUE(Near(hit.normal, c.normal, 1e-3f));
    // The direction is normalized here because a case may pass one of another length; distance is
    // in world units, not in multiples of direction.
    EXPECT_TRUE(Near(hit.point, c.origin + c.direction.normalized() * c.distance, 1e-3f));
    ASSERT_NE(hit.transform(), nullptr);
}

const float kInf = Mathf::Infinity;
const int kDefault = Physics::DefaultRaycastLayers;
const int kAll = Physics::AllLayers;
const Vector3 kFwd = Vector3::forward;
const Vector3 kBack = Vector3::back;
// The ray runs at x = -5.1, 0.1 off the centre of a unit box turned 45 degrees. It meets the face
// whose normal is (-1, 0, -1) / sqrt(2), where 0.0707 + 0.7071 d = 0.5, so d = 0.607 before the
// box centre at z = 0. Starting at z = -5, the distance is 4.393.
const float kDiamondHit = 5.0f - (0.5f - 0.1f * 0.70710678f) / 0.70710678f;

// Distances follow from the near sides: the trigger at z = 5 with half size 1 is hit at 4, the box
// at 9, and the ball at z = 18, which is 3 from z = 15 and 8 from z = 10. The slanted ray falls 5
// while going 5 along -z, so it travels 5 sqrt(2) = 7.071. Planes obey the layer mask and are hit
// from the front alone. A maximum distance equal to the hit distance still counts: 4.0 finds the
// trigger and 3.9 does not.
INSTANTIATE_TEST_SUITE_P(
    Physics, Casts,
    ::testing::Values(
        CastCase{"TriggersCountByDefault", {0, 1, 0}, kFwd, kInf, kDefault, true, "trigger", 4, kBack},
        CastCase{"TriggersIgnoredWhenAsked", {0, 1, 0}, kFwd, kInf, kDefault, false, "box", 9, kBack},
        CastCase{
            "IgnoreRaycastLayerOnlyWhenMasked", {0, 1, 0}, kFwd, kInf, 1 << 2, true, "ignored", 2.5f, kBack},
        CastCase{"NearestOfAllLayers", {0, 1, 0}, kFwd, kInf, kAll, true, "ignored", 2.5f, kBack},
        CastCase{"MaxDistanceStopsShort", {0, 1, 0}, kFwd, 3.9f, kDefault, true, "", 0, {}},
        CastCase{"MaxDistanceReachesExactly", {0, 1, 0}, kFwd, 4.0f, kDefault, true, "trigger", 4, kBack},
        CastCase{"ScaledSphere", {0, 1, 15}, kFwd, kInf, kDefault, true, "ball", 3, kBack},
        CastCase{
            "SphereFromTheSide", {-5, 1, 20}, Vector3::right, kInf, kDefault, true, "ball", 3, Vector3::left},
        CastCase{
            "StartingInsideSkipsThatCollider", {0, 1, 10}, kFwd, kInf, kDefault, false, "ball", 8, kBack},
        CastCase{"Plane", {0, 5, 0}, Vector3::down, kInf, kDefault, true, "plane:road", 5, Vector3::up},
        CastCase{"PlaneSlanted",
                 {0, 5, -30},
                 Vector3(0, -1, -1),
                 kInf,
                 kDefault,
                 true,
                 "plane:road",
                 7.0710678f,
                 Vector3::up},
        CastCase{"PlaneMaskedOut", {0, 5, 0}, Vector3::down, kInf, 1 << 8, true, "", 0, {}},
        CastCase{"PlaneFromBehind", {0, -1, 0}, Vector3::up, kInf, kDefault, true, "", 0, {}},
        CastCase{"AwayFromThePlane", {0, 5, 0}, Vector3::up, kInf, kDefault, true, "", 0, {}},
        CastCase{"LayerMaskPicksTouch",
                 {0, 1, 0},
                 Vector3::right,
                 kInf,
                 1 << 8,
                 true,
                 "touch",
                 4.5f,
                 Vector3::left},
        CastCase{"TouchMaskedOut", {0, 1, 0}, Vector3::right, kInf, 1 << 0, true, "", 0, {}},
        CastCase{"OrientedBoxFace",
                 {-5.1f, 1, -5},
                 kFwd,
                 kInf,
                 kDefault,
                 true,
                 "diamond",
                 kDiamondHit,
                 Vector3(-0.70710678f, 0, -0.70710678f)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RaycastTest, RaycastAllReturnsEveryHitNearestFirst) {
    // This ray runs parallel to the road at height 1, so the plane is not among the hits.
    auto hits = Physics::RaycastAll(Ray(Vector3(0, 1, 0), kFwd), kInf, kAll);
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(NameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"ignored", "trigger", "box", "ball"}));
    // This ray goes down to the road at the origin and on below it, under the row of colliders, so
    // the plane is the one hit.
    hits = Physics::RaycastAll(Ray(Vector3(0, 1, -1), Vector3(0, -1, 1)), 20.0f, kDefault, false);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(NameOf(hits[0]), "plane:road");
}

TEST_F(RaycastTest, DisabledInactiveAndMovedCollidersAreSeenAsTheyAreNow) {
    auto* trigger = GameObject::Find("trigger")->GetComponent<Collider>();
    auto* box = GameObject::Find("box");
    trigger->setEnabled(false);
    box->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 1, 0), kFwd), hit));
    EXPECT_EQ(NameOf(hit), "ball");
    GameObject::Find("ball")->transform().setPosition(Vector3(0, 1, 30));  // no step in between
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 1, 0), kFwd), hit));
    EXPECT_NEAR(hit.distance, 28.0f, 1e-4f);
}

TEST_F(RaycastTest, EveryChangeOfActivityBetweenCastsIsSeen) {
    // Each change lands between two casts with no step: whatever physics keeps of who takes part must follow.
    auto* trigger = GameObject::Find("trigger")->GetComponent<Collider>();
    auto& holder = GameObject::Create("holder");
    // As a child of the holder, the box drops out and comes back when the holder's activity
    // changes.
    GameObject::Find("box")->transform().SetParent(&holder.transform());
    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    // Changes add up: each expected name assumes those before it. With the trigger disabled the
    // box is next in line, and with the holder inactive too, the ball. An object passed to Destroy
    // is still waiting to go but must already be skipped, while DestroyImmediate removes it at
    // once.
    const Change changes[] = {
        {"collider disabled", [&] { trigger->setEnabled(false); }, "box"},
        {"parent deactivated", [&] { holder.SetActive(false); }, "ball"},
        {"parent back", [&] { holder.SetActive(true); }, "box"},
        {"object waiting to be destroyed", [&] { GameObject::Destroy(*GameObject::Find("box")); }, "ball"},
        {"collider enabled again", [&] { trigger->setEnabled(true); }, "trigger"},
        {"moved to a layer the cast skips",
         [&] { trigger->gameObject().setLayer(Physics::IgnoreRaycastLayer); }, "ball"},
        {"back on the default layer", [&] { trigger->gameObject().setLayer(0); }, "trigger"},
        {"collider added", [&] { Box("near", Vector3(0, 1, 2)); }, "near"},
        {"collider destroyed at once", [&] { GameObject::DestroyImmediate(*GameObject::Find("near")); },
         "trigger"},
    };
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 1, 0), kFwd), hit));
    EXPECT_EQ(NameOf(hit), "trigger");
    for (const auto& c : changes) {
        c.apply();
        ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 1, 0), kFwd), hit)) << c.what;
        EXPECT_EQ(NameOf(hit), c.expected) << c.what;
        // A tiny sphere at the hit point must touch just one collider, so overlap queries have to
        // follow the same changes as rays.
        EXPECT_EQ(Physics::OverlapSphere(hit.point, 0.01f).size(), 1u) << c.what;
    }
}

// Casts look layer by layer; of two hits at one distance the first collider made wins whatever its layer,
// and RaycastAll lists them in that order.
TEST_F(PhysicsTest, HitsAtOneDistanceGoToTheFirstColliderWhateverItsLayer) {
    auto& first = Box("first", Vector3(0, 0, 5));
    auto& second = Box("second", Vector3(0, 0, 5));
    // The first collider gets the higher layer, so a search that went through layers in rising
    // order and kept the first hit would pick the wrong one.
    first.gameObject().setLayer(9);
    second.gameObject().setLayer(3);
    const int mask = LayerMask::Bit(3) | LayerMask::Bit(9);
    const Ray ray(Vector3::zero, Vector3::forward);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, mask));
    EXPECT_EQ(hit.collider, &first);
    auto hits = Physics::RaycastAll(ray, 100.0f, mask);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &first);
    EXPECT_EQ(hits[1].collider, &second);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100.0f, LayerMask::Bit(4)));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 5), 0.1f, LayerMask::Bit(9)).size(), 1u);
    second.gameObject().setLayer(40);  // outside every mask
    EXPECT_EQ(Physics::RaycastAll(ray, 100.0f, LayerMask::Everything).size(), 1u);
}

TEST_F(PhysicsTest, ShapesFollowEveryKindOfMoveBetweenCasts) {
    // A box turned 45 degrees about y (its near edge sqrt(2) before its centre) and one with a local centre,
    // each cast at along +z after moves that keep or change its turn and scale.
    const float edge = std::sqrt(2.0f);
    auto& holder = GameObject::Create("holder");
    auto& diamond = Box("diamond", Vector3(0, 1, 10), Vector3(2, 2, 2));
    diamond.transform().setEulerAngles(Vector3(0, 45, 0));
    diamond.transform().SetParent(&holder.transform());
    auto& offset = Box("offset", Vector3(6, 1, 10), Vector3(2, 2, 2));
    // With the box centre 3 ahead of the object at z = 10, the near face is at 10 + 3 - 1 = 12.
    offset.setCenter(Vector3(0, 0, 3));
    struct Move {
        const char* what;
        std::function<void()> apply;
        float diamondHit, offsetHit;
    };
    Transform& d = diamond.transform();
    Transform& o = offset.transform();
    // Each move starts from where the one before left off. Moving the holder by 5 shifts the
    // diamond from 20 to 25 and leaves the offset box, which is not its child, where it was.
    const Move moves[] = {
        {"as built", [] {}, 10 - edge, 12},
        {"moved",
         [&] {
             d.setPosition(Vector3(0, 1, 20));
             o.setPosition(Vector3(6, 1, 20));
         },
         20 - edge, 22},
        {"parent moved", [&] { holder.transform().setPosition(Vector3(0, 0, 5)); }, 25 - edge, 22},
        {"turned straight",
         [&] {
             d.setEulerAngles(Vector3::zero);
             // Half a turn swings the local centre to the near side: 20 - 3 - 1 = 16.
             o.setEulerAngles(Vector3(0, 180, 0));
         },
         24, 16},
        {"moved again",
         [&] {
             d.Translate(Vector3(0, 0, 1), Space::World);
             // Translate without a space works along the object's own axes, so after the half turn
             // this moves the box 1 towards the ray's origin, to 15.
             o.Translate(Vector3(0, 0, 1));
         },
         25, 15},
        {"scaled", [&] { d.setLocalScale(Vector3(2, 2, 2)); }, 24, 15},
        {"moved scaled", [&] { d.setPosition(Vector3(0, 1, 30)); }, 28, 15},
    };
    for (const auto& m : moves) {
        m.apply();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 1, 0), Vector3::forward), hit)) << m.what;
        EXPECT_EQ(hit.collider, &diamond) << m.what;
        EXPECT_NEAR(hit.distance, m.diamondHit, 1e-4f) << m.what;
        ASSERT_TRUE(Physics::Raycast(Ray(Vector3(6, 1, 0), Vector3::forward), hit)) << m.what;
        EXPECT_EQ(hit.collider, &offset) << m.what;
        EXPECT_NEAR(hit.distance, m.offsetHit, 1e-4f) << m.what;
        Step();  // the step keeps its own copy of the shapes: the next move starts from it
    }
}

TEST_F(RaycastTest, OverlapQueriesFollowMaskAndTriggerFlags) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->gameObject().name());
        return out;
    };
    using Names = std::vector<std::string>;
    // The sphere covers z from 2.4 to 5.6 and so cuts both boxes. With no mask given, the Ignore
    // Raycast layer is included, unlike in a raycast with default layers.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 1, 4), 1.6f)), (Names{"ignored", "trigger"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 1, 4), 1.6f, kAll, false)), (Names{"ignored"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 1, 4), 1.6f, kDefault)), (Names{"trigger"}));
    // Half length 6 about z = 7 covers z from 1 to 13, short of the ball, which starts at 18.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0, 1, 7), Vector3(0.5f, 0.5f, 6))),
              (Names{"ignored", "trigger", "box"}));
    // A thin box turned 90 degrees about y spans x instead of z.
    EXPECT_EQ(
        names(Physics::OverlapBox(Vector3(3, 1, 0), Vector3(0.1f, 0.1f, 3), Quaternion::Euler(0, 90, 0))),
        (Names{"touch"}));
}

TEST_F(PhysicsTest, ColliderHelpersWorkOnTheOrientedShape) {
    auto& box = Box("box", Vector3(0, 0, 0), Vector3(2, 2, 2));
    box.transform().setEulerAngles(Vector3(0, 0, 45));
    Bounds b = box.bounds();
    // A square of half size 1 turned 45 degrees about z reaches sqrt(2) along x and y; z is
    // untouched.
    EXPECT_NEAR(b.extents.x, 1.41421356f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
    EXPECT_TRUE(Near(box.ClosestPoint(Vector3(0.1f, 0.2f, 0)), Vector3(0.1f, 0.2f, 0))) << "inside stays";
    EXPECT_TRUE(Near(box.ClosestPoint(Vector3(0, 5, 0)), Vector3(0, 1.41421356f, 0), 1e-4f)) << "the corner";
    RaycastHit hit;
    EXPECT_TRUE(box.Raycast(Ray(Vector3(5, 0, 0), Vector3::left), hit, 10));
    EXPECT_NEAR(hit.distance, 5 - 1.41421356f, 1e-4f);
    EXPECT_EQ(hit.collider, &box);

    auto& ball = Sphere("ball", Vector3(0, 10, 0), 1);
    EXPECT_TRUE(Near(ball.ClosestPoint(Vector3(0, 20, 0)), Vector3(0, 11, 0)));
    ball.setCenter(Vector3(1, 0, 0));
    EXPECT_TRUE(Near(ball.bounds().center, Vector3(1, 10, 0))) << "changing the centre updates the cache";
}

struct LayerCase {
    const char* name;
    int layer;
};

TEST(LayerMaskTest, NamesLayersAndMasks) {
    for (auto [name, layer] :
         {LayerCase{"Default", 0}, LayerCase{"TransparentFX", 1}, LayerCase{"Ignore Raycast", 2},
          LayerCase{"Water", 4}, LayerCase{"UI", 5}, LayerCase{"Touch", 8}}) {
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("touch"), -1) << "names are exact";
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(99), "");
    // Unknown names add no bit: 32 + 256 = 288.
    EXPECT_EQ(LayerMask::GetMask({"UI", "Touch", "nope"}), (1 << 5) | (1 << 8));
    // Bit 31 is the sign bit of the int mask. Shifting by 32 or by -1 would be undefined in C++,
    // so such layer numbers must give an empty mask instead.
    EXPECT_EQ(LayerMask::Bit(31), static_cast<int>(0x80000000u));
    EXPECT_EQ(LayerMask::Bit(32), 0);
    EXPECT_EQ(LayerMask::Bit(-1), 0);
    EXPECT_FALSE(LayerMask::Contains(Physics::DefaultRaycastLayers, 2));
    EXPECT_TRUE(LayerMask::Contains(Physics::DefaultRaycastLayers, 8));
}

}  // namespace

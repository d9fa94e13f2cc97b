#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// A mover walked along x past a 2-wide zone at the origin; each row is one step.
struct MoveStep {
    float x;
    Journal expected;
};

struct SequenceCase {
    const char* name;
    std::vector<MoveStep> steps;
};
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerSequence : public PhysicsTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(TriggerSequence, EnterOnFirstStepStayAfterExitOnFirstStepApart) {
    auto& zone = Box("zone", Vector3::zero, Vector3(2, 2, 2), true);
    auto& mover = Box("mover", Vector3(10, 0, 0));
    Listen(zone);
    Listen(mover);
    int n = 0;
    for (auto& s : GetParam().steps) {
        mover.transform().setPosition(Vector3(s.x, 0, 0));
        Step();
        EXPECT_EQ(Take(), s.expected) << "step " << n << " at x = " << s.x;
        ++n;
    }
}

const Journal kEnter{"zone:Enter:mover", "mover:Enter:zone"};
const Journal kStay{"zone:Stay:mover", "mover:Stay:zone"};
const Journal kExit{"zone:Exit:mover", "mover:Exit:zone"};

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerSequence,
    testing::Values(
        SequenceCase{"PassThrough",
                     {{5, {}}, {1.4f, kEnter}, {0, kStay}, {-1.4f, kStay}, {-3, kExit}, {-5, {}}}},
        // Touching faces count: shapes are closed.
        SequenceCase{"Touching", {{1.5f, kEnter}, {1.51f, kExit}}},
        SequenceCase{"ReEnter", {{0, kEnter}, {4, kExit}, {0, kEnter}, {0, kStay}}},
        // A jump clean over the zone between two steps is never seen.
        SequenceCase{"JumpOver", {{5, {}}, {-5, {}}}}),
    [](const testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

// What the other side of an event sees: its object, tag and components.
class ReadsOther : public Behaviour {
  public:
    std::string tag;
    bool sawBody = false;
    void OnTriggerEnter(Collider& other) override {
        tag = other.tag();
        sawBody = other.GetComponent<Rigidbody>() != nullptr && other.attachedRigidbody() != nullptr;
    }
};

TEST_F(PhysicsTest, BothSidesReceiveTheOtherCollider) {
    auto& zone = Box("zone", Vector3::zero, Vector3::one, true);
    zone.gameObject().setTag("Pickup");
    auto& car = Box("car", Vector3(0.5f, 0, 0));
    car.gameObject().setTag("Player");
    car.gameObject().AddComponent<Rigidbody>().setIsKinematic(true);
    auto& zoneSide = zone.gameObject().AddComponent<ReadsOther>();
    auto& carSide = car.gameObject().AddComponent<ReadsOther>();
    Step();
    EXPECT_EQ(zoneSide.tag, "Player");
    EXPECT_TRUE(zoneSide.sawBody);
    EXPECT_EQ(carSide.tag, "Pickup");
    EXPECT_FALSE(carSide.sawBody);
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerRaiseEvents) {
    auto& a = Box("solidA", Vector3::zero);
    auto& b = Box("solidB", Vector3(0.5f, 0, 0));
    auto& t1 = Sphere("t1", Vector3(5, 0, 0), 1, true);
    auto& t2 = Sphere("t2", Vector3(6, 0, 0), 1, true);
    for (Component* c : {static_cast<Component*>(&a), static_cast<Component*>(&b),
                         static_cast<Component*>(&t1), static_cast<Component*>(&t2)}) {
        Listen(*c);
    }
    Step();
    EXPECT_EQ(Take(), (Journal{"t1:Enter:t2", "t2:Enter:t1"}));
}

TEST_F(PhysicsTest, CollidersOfOneObjectOrOneBodyDoNotTriggerEachOther) {
    auto& car = Box("car", Vector3::zero);
    car.gameObject().AddComponent<Rigidbody>().setIsKinematic(true);
    auto& sensor = car.gameObject().AddComponent<SphereCollider>();
    sensor.setIsTrigger(true);
    auto& child = GameObject::Create("bumper", true, &car.transform());
    child.AddComponent<BoxCollider>().setIsTrigger(true);
    Listen(car);
    child.AddComponent<TriggerLog>(&journal_);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, RunsOncePerFixedStepOfTheFrameLoop) {
    Time::setFixedDeltaTime(1.0f / 60.0f);
    auto& zone = Box("zone", Vector3::zero, Vector3::one, true);
    auto& mover = Box("mover", Vector3(0.5f, 0, 0));
    Listen(zone);
    Frame();
    EXPECT_EQ(Take(), (Journal{"zone:Enter:mover"}));
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"zone:Stay:mover", "zone:Stay:mover"}));
    mover.transform().setPosition(Vector3(5, 0, 0));
    Frame(2.0 / 60.0);  // two fixed steps in one frame: exit once, then nothing
    EXPECT_EQ(Take(), (Journal{"zone:Exit:mover"}));
}

// Ways of leaving a trigger without moving. Each must send nothing at once and Exit at the next step, to the
// sides that can still hear it.
struct LeaveCase {
    const char* name;
    void (*leave)(Collider& zone, Collider& mover);
    Journal expected;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingWithoutMoving : public PhysicsTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingWithoutMoving, ExitComesAtTheNextStepNeverSynchronously) {
    auto& zone = Box("zone", Vector3::zero, Vector3::one, true);
    auto& mover = Box("mover", Vector3(0.5f, 0, 0));
    Listen(zone);
    Listen(mover);
    Step();
    Take();
    GetParam().leave(zone, mover);
    EXPECT_TRUE(Take().empty()) << "sent synchronously";
    Frame();  // end of frame: deferred destroys happen here; no fixed step yet (1/60 < 0.02)
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), GetParam().expected);
    Step();
    EXPECT_TRUE(Take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingWithoutMoving,
    testing::Values(LeaveCase{"DisableMover",
                              [](Collider&, Collider& m) { m.setEnabled(false); },
                              {"zone:Exit:mover", "mover:Exit:zone"}},
                    LeaveCase{"DisableZone",
                              [](Collider& z, Collider&) { z.setEnabled(false); },
                              {"zone:Exit:mover", "mover:Exit:zone"}},
                    // An inactive object's behaviours hear nothing.
                    LeaveCase{"DeactivateMover",
                              [](Collider&, Collider& m) { m.gameObject().SetActive(false); },
                              {"zone:Exit:mover"}},
                    LeaveCase{"DeactivateZoneParent",
                              [](Collider& z, Collider&) {
                                  auto& parent = GameObject::Create("parent");
                                  z.transform().SetParent(&parent.transform());
                                  parent.SetActive(false);
                              },
                              {"mover:Exit:zone"}},
                    // The survivor hears of the destroyed side, still by name.
                    LeaveCase{"DestroyMover",
                              [](Collider&, Collider& m) { GameObject::Destroy(m.gameObject()); },
                              {"zone:Exit:mover"}},
                    LeaveCase{"DestroyZoneCollider",
                              [](Collider& z, Collider&) { GameObject::Destroy(z); },
                              {"zone:Exit:mover", "mover:Exit:zone"}},
                    LeaveCase{"DestroyZoneImmediately",
                              [](Collider& z, Collider&) { GameObject::DestroyImmediate(z.gameObject()); },
                              {"mover:Exit:zone"}}),
    [](const testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, DisablingAndEnablingBetweenStepsKeepsTheOverlap) {
    auto& zone = Box("zone", Vector3::zero, Vector3::one, true);
    auto& mover = Box("mover", Vector3(0.5f, 0, 0));
    Listen(zone);
    Step();
    mover.setEnabled(false);
    mover.setEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"zone:Enter:mover", "zone:Stay:mover"}));
}

TEST_F(PhysicsTest, ListenersAddedOrRemovedDuringAPairHearFromTheNextStep) {
    auto& zone = Box("zone", Vector3::zero, Vector3::one, true);
    auto& car = Box("car", Vector3(0.5f, 0, 0));
    Step();  // the pair begins with nobody listening
    auto& log = Listen(car);
    Step();
    EXPECT_EQ(Take(), (Journal{"car:Stay:zone"}));
    GameObject::Destroy(log);
    Frame();  // the destroy lands at the frame's end, after the frame's own step
    Take();
    Step();
    EXPECT_EQ(Take(), Journal{});
    Listen(zone);
    Step();
    EXPECT_EQ(Take(), (Journal{"zone:Stay:car"}));
}

// A behaviour that hears nothing, to fill an object with components.
class Filler : public Behaviour {};

// An object with more components than a collider's slot keeps room for, and the slot handed on to a small
// object once it is gone: each hears its own events, and the small one none of the big one's.
TEST_F(PhysicsTest, ListenersOfBigAndSmallObjectsShareNothingThroughTheSlot) {
    Box("zone", Vector3::zero, Vector3::one, true);
    auto& big = Box("big", Vector3(0.5f, 0, 0));
    std::vector<Filler*> fillers;
    for (int i = 0; i < 20; ++i)
        fillers.push_back(&big.gameObject().AddComponent<Filler>());
    Listen(big);
    Step();
    EXPECT_EQ(Take(), (Journal{"big:Enter:zone"}));
    for (auto* f : fillers)
        GameObject::Destroy(*f);
    Frame();
    Take();
    Step();
    EXPECT_EQ(Take(), (Journal{"big:Stay:zone"})) << "the same listener once the object is small again";
    GameObject::DestroyImmediate(big.gameObject());
    Step();
    Take();
    auto& small = Box("small", Vector3(-0.5f, 0, 0));
    small.gameObject().AddComponent<Filler>();
    Step();
    EXPECT_EQ(Take(), Journal{}) << "nobody listens on the new object";
    Listen(small);
    Step();
    EXPECT_EQ(Take(), (Journal{"small:Stay:zone"}));
}

// The stand-in for a destroyed collider in its exit carries its tag, layer and shape.
class RecordsExit : public Behaviour {
  public:
    std::string name, tag;
    int layer = -1;
    Bounds bounds;
    Ref<GameObject> seen;
    void OnTriggerExit(Collider& other) override {
        name = other.gameObject().name();
        tag = other.tag();
        layer = other.gameObject().layer();
        bounds = other.bounds();
        seen = Ref<GameObject>(&other.gameObject());
    }
};

TEST_F(PhysicsTest, ExitFromADestroyedColliderCarriesItsNameTagLayerAndShape) {
    auto& coin = Sphere("coin", Vector3(1, 2, 3), 0.5f, true);
    coin.gameObject().setTag("Coin");
    coin.gameObject().setLayer(8);
    auto& car = Box("car", Vector3(1, 2, 3.5f));
    auto& rec = car.gameObject().AddComponent<RecordsExit>();
    Step();
    GameObject::DestroyImmediate(coin.gameObject());
    Step();
    EXPECT_EQ(rec.name, "coin");
    EXPECT_EQ(rec.tag, "Coin");
    EXPECT_EQ(rec.layer, 8);
    EXPECT_TRUE(rec.bounds.Contains(Vector3(1, 2.45f, 3)));
    EXPECT_FALSE(rec.bounds.Contains(Vector3(1, 2.55f, 3)));
    EXPECT_FALSE(rec.seen) << "the stand-in lives only for the events";
    EXPECT_EQ(GameObject::Find("coin"), nullptr);
}

// Handlers that change the world in the middle of the events of a step.
class Collects : public Behaviour {
  public:
    int collected = 0;
    bool immediately = false;
    void OnTriggerEnter(Collider& other) override {
        if (!other.CompareTag("Coin")) return;
        ++collected;
        if (immediately) {
            GameObject::DestroyImmediate(other.gameObject());
        } else {
            GameObject::Destroy(other.gameObject());
        }
    }
};

class DestroyInHandler : public PhysicsTest, public testing::WithParamInterface<bool> {};

TEST_P(DestroyInHandler, TheDestroyedSideHearsNothingMoreAndTheSurvivorGetsExit) {
    Time::setFixedDeltaTime(1.0f / 120.0f);  // two steps a frame: the deferred destroy is still pending
    auto& coin = Sphere("coin", Vector3::zero, 0.5f, true);
    coin.gameObject().setTag("Coin");
    auto& car = Box("car", Vector3(0.5f, 0, 0));
    auto& car2 = Box("car2", Vector3(-0.5f, 0, 0));  // enters with the same step, after car
    // Loggers first: behaviours after one that destroys the other object at once would be handed a dead
    // collider.
    Listen(coin);
    Listen(car);
    Listen(car2);
    auto& collects = car.gameObject().AddComponent<Collects>();
    collects.immediately = GetParam();
    auto& collects2 = car2.gameObject().AddComponent<Collects>();
    Frame();
    Frame();
    EXPECT_EQ(collects.collected, 1);
    EXPECT_EQ(collects2.collected, 0) << "a coin destroyed in a handler is not handed out again";
    // car2 never met the coin (it was already taken) but is told it left; the coin hears nothing after.
    EXPECT_EQ(Take(), (Journal{"coin:Enter:car", "car:Enter:coin", "car:Exit:coin", "car2:Exit:coin"}));
    EXPECT_EQ(PhysicsWorld::Get().TriggerPairs().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, DestroyInHandler, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Immediate" : "EndOfFrame");
                         });

class Throws : public Behaviour {
  public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad pickup"); }
};

TEST_F(PhysicsTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    auto& zone = Box("zone", Vector3::zero, Vector3::one, true);
    auto& mover = Box("mover", Vector3(0.5f, 0, 0));
    zone.gameObject().AddComponent<Throws>();
    Listen(zone);
    Listen(mover);
    Step();
    EXPECT_EQ(Take(), (Journal{"zone:Enter:mover", "mover:Enter:zone"}));
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "bad pickup"));
}

TEST_F(PhysicsTest, DestroyingTheOtherAtOnceEndsTheDeliveryToLaterBehaviours) {
    auto& coin = Sphere("coin", Vector3::zero, 0.5f, true);
    coin.gameObject().setTag("Coin");
    auto& car = Box("car", Vector3(0.5f, 0, 0));
    car.gameObject().AddComponent<Collects>().immediately = true;
    Listen(car);  // after Collects: would be handed the freed coin
    Step();
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Journal{"car:Exit:coin"}));
}

class MovesOtherAway : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override { other.transform().setPosition(Vector3(100, 0, 0)); }
};

TEST_F(PhysicsTest, HandlersMayMoveTheOtherSideMidDelivery) {
    auto& zone = Box("zone", Vector3::zero, Vector3(4, 4, 4), true);
    zone.gameObject().AddComponent<MovesOtherAway>();
    auto& a = Box("a", Vector3(1, 0, 0));
    auto& b = Box("b", Vector3(-1, 0, 0));
    Listen(a);
    Listen(b);
    Step();
    EXPECT_EQ(Take(), (Journal{"a:Enter:zone", "b:Enter:zone"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"a:Exit:zone", "b:Exit:zone"}));
}

TEST_F(PhysicsTest, DeliveryFollowsCreationOrderWithExitsFirst) {
    auto& old = Box("old", Vector3(10, 0, 0), Vector3::one, true);
    auto& mover = Box("mover", Vector3(10, 0, 0));
    std::vector<Collider*> zones;
    for (const char* n : {"z1", "z2", "z3"})
        zones.push_back(&Box(n, Vector3::zero, Vector3::one, true));
    Listen(mover);
    Step();
    Take();
    (void)old;
    mover.transform().setPosition(Vector3::zero);
    Step();
    EXPECT_EQ(Take(), (Journal{"mover:Exit:old", "mover:Enter:z1", "mover:Enter:z2", "mover:Enter:z3"}));
    zones[1]->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(Take(), (Journal{"mover:Exit:z2", "mover:Stay:z1", "mover:Stay:z3"}));
}

TEST_F(PhysicsTest, ObjectCreatedInactiveJoinsWhenActivated) {
    auto& zone = Box("zone", Vector3::zero, Vector3::one, true);
    auto& go = GameObject::Create("late", false);
    go.AddComponent<BoxCollider>();
    Listen(zone);
    Step();
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"zone:Enter:late"}));
}

TEST_F(PhysicsTest, OrientedShapesUseTheirRealOutline) {
    // A 45-degree box whose bounds reach the probe while its faces do not.
    auto& diamond = Box("diamond", Vector3::zero, Vector3(2, 2, 2), true);
    diamond.transform().setEulerAngles(Vector3(0, 0, 45));
    auto& probe = Sphere("probe", Vector3(1.3f, 1.3f, 0), 0.3f);
    auto& cube = Box("cube", Vector3(1.25f, 1.25f, 0), Vector3(0.4f, 0.4f, 0.4f));
    Listen(diamond);
    Step();
    EXPECT_TRUE(Take().empty());
    probe.transform().setPosition(Vector3(0.9f, 0.9f, 0));   // sqrt(2) * 0.9 - 0.3 < sqrt(2)
    cube.transform().setPosition(Vector3(0.85f, 0.85f, 0));  // corner at 0.65 * sqrt(2) < 1
    Step();
    EXPECT_EQ(Take(), (Journal{"diamond:Enter:probe", "diamond:Enter:cube"}));
}

}  // namespace

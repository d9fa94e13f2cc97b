/*
 * Checks which hooks a behaviour receives, in what order and how often, from creation to teardown.
 * Most tests attach Recorder components that write into the fixture's journal, cause a change of
 * state, run frames and compare the journal. Awake and OnEnable run as soon as an object becomes
 * active, unless an activation batch holds them back; Start and Update wait for a frame. Destroy
 * works at the end of the frame and DestroyImmediate at once, so the point at which a test reads
 * the journal matters.
 */
#include <algorithm>
#include <string>

#include "EngineFixture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Asks for its own destruction from inside Awake, before OnEnable has had its turn.
class DestroysSelfInAwake : public Recorder {
  public:
    using Recorder::Recorder;
    void Awake() override {
        Note("Awake");
        GameObject::Destroy(gameObject());
    }
};

// Carries its priority in its type. A lower value runs earlier: -10 comes before a Recorder that
// sets no value, and 100 after it.
template <int Order>
class Ordered : public Recorder {
  public:
    static constexpr int kExecutionOrder = Order;
    using Recorder::Recorder;
};

// Throws on each Update, so one exception per frame is to be expected.
class ThrowsInUpdate : public Behaviour {
  public:
    void Update() override { throw std::runtime_error("boom in update"); }
};

class CountsUpdates : public Behaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

// A component that is not a behaviour.
class Plain : public Component {};

// Adds a behaviour to its own object while that object is torn down.
class AddsInOnDestroy : public Recorder {
  public:
    using Recorder::Recorder;
    // Points at the test's own handle. It has to be set before the object is torn down, since
    // OnDestroy writes through it without a check.
    Ref<CountsUpdates>* added = nullptr;
    void OnDestroy() override {
        Note("OnDestroy");
        *added = Ref<CountsUpdates>(&gameObject().AddComponent<CountsUpdates>());
    }
};

}  // namespace

class LifecycleTest : public EngineTest {
  protected:
    Journal j;
};

TEST_F(LifecycleTest, FirstActivationRunsAwakeEnableThenStartBeforeFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>(&j);
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivated) {
    auto& go = GameObject::Create("a", false);
    go.AddComponent<Recorder>(&j);
    Frames(3);
    EXPECT_TRUE(j.empty());
    go.SetActive(true);
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
    // Awake belongs to the first activation only; switching off and on again adds just OnDisable
    // and OnEnable.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, ChildrenOfInactiveParentGetNothing) {
    auto& parent = GameObject::Create("p", false);
    auto& child = GameObject::Create("c", true, &parent.transform());
    child.AddComponent<Recorder>(&j);
    Frame();
    EXPECT_TRUE(j.empty());
    // The child's own flag is true, but an inactive parent outweighs it.
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
    Frame();
    EXPECT_EQ(j.back(), "c:Update");
}

TEST_F(LifecycleTest, DestroyedInAwakeGetsNoEnableOrStart) {
    auto& go = GameObject::Create("dup");
    go.AddComponent<DestroysSelfInAwake>(&j);
    Frames(2);
    // OnDisable is missing because the object was never enabled; OnDestroy still comes, because
    // Awake has run.
    EXPECT_EQ(j, (Journal{"dup:Awake", "dup:OnDestroy"}));
}

TEST_F(LifecycleTest, HooksRunByPriorityThenCreationOrder) {
    GameObject::Create("late").AddComponent<Ordered<100>>(&j);
    GameObject::Create("first").AddComponent<Ordered<-10>>(&j);
    GameObject::Create("second").AddComponent<Ordered<-10>>(&j);
    GameObject::Create("plain").AddComponent<Recorder>(&j);
    // Drops the Awake and OnEnable entries, which were written at creation, in creation order and
    // not by priority.
    j.clear();
    Frame();
    Journal updates;
    // The frame's journal mixes Start and Update entries, so each hook is filtered out and
    // compared by itself; the filter keeps the order.
    std::copy_if(j.begin(), j.end(), std::back_inserter(updates),
                 [](const std::string& s) { return s.ends_with(":Update"); });
    EXPECT_EQ(updates, (Journal{"first:Update", "second:Update", "plain:Update", "late:Update"}));
    Journal starts;
    std::copy_if(j.begin(), j.end(), std::back_inserter(starts),
                 [](const std::string& s) { return s.ends_with(":Start"); });
    EXPECT_EQ(starts, (Journal{"first:Start", "second:Start", "plain:Start", "late:Start"}));
}

TEST_F(LifecycleTest, ActivationBatchWakesAfterEveryFieldIsSet) {
    // Holds back Awake and OnEnable until the batch ends, so an object may be created, given
    // components and placed under a parent before its hooks run. At the end the parent is woken
    // before the child, and each object gets both hooks before the next one starts.
    World::Get().BeginActivationBatch();
    auto& a = GameObject::Create("a");
    a.AddComponent<Recorder>(&j);
    auto& b = GameObject::Create("b", true, &a.transform());
    b.AddComponent<Recorder>(&j);
    EXPECT_TRUE(j.empty());
    World::Get().EndActivationBatch();
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateAndDestroyIsAtEndOfFrame) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>(&j);
    Frame();
    j.clear();
    r.setEnabled(false);
    Frame();
    EXPECT_EQ(j, (Journal{"a:OnDisable"}));
    // OnEnable runs at once but Start does not come a second time. The pending Destroy still lets
    // the object have this frame's Update, and OnDisable and OnDestroy follow at the frame's end.
    r.setEnabled(true);
    Ref<GameObject> handle(&go);
    GameObject::Destroy(go);
    EXPECT_TRUE(handle);  // still there until the frame ends
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnEnable", "a:Update", "a:OnDisable", "a:OnDestroy"}));
}

// More components than teardown looks up at once, behaviours among plain ones, and a component added midway.
TEST_F(LifecycleTest, TeardownReachesEveryBehaviourOnceInOrder) {
    auto& go = GameObject::Create("a");
    // Puts a Plain before r0, r3, r6 and r9, so the teardown meets components without hooks at
    // uneven distances.
    for (int i = 0; i < 10; ++i) {
        if (i % 3 == 0) go.AddComponent<Plain>();
        go.AddComponent<Recorder>(&j, "r" + std::to_string(i));
    }
    Ref<CountsUpdates> added;
    // The handle's address is set after AddComponent has already run Awake and OnEnable, which is
    // early enough because only OnDestroy reads it.
    go.AddComponent<AddsInOnDestroy>(&j, "adder").added = &added;
    go.AddComponent<Recorder>(&j, "last");
    Frame();
    j.clear();
    GameObject::DestroyImmediate(go);
    Journal want;
    // The hook is the outer loop because teardown goes over the object twice: every OnDisable
    // comes before the first OnDestroy, and both passes follow the order in which components were
    // added.
    for (const char* hook : {"OnDisable", "OnDestroy"}) {
        for (int i = 0; i < 10; ++i)
            want.push_back("r" + std::to_string(i) + ":" + hook);
        if (std::string(hook) == "OnDisable") want.push_back("adder:OnDisable");
        if (std::string(hook) == "OnDestroy") want.push_back("adder:OnDestroy");
        want.push_back(std::string("last:") + hook);
    }
    EXPECT_EQ(j, want);
    EXPECT_FALSE(added);  // made during the teardown, gone with it
}

TEST_F(LifecycleTest, HandlesEmptyWhenComponentOrObjectDestroyed) {
    auto& go = GameObject::Create("a");
    auto& counter = go.AddComponent<CountsUpdates>();
    Ref<CountsUpdates> ref(&counter);
    // A handle to a base type made from one to the derived type must empty together with it.
    Ref<Behaviour> asBase = ref;
    // Destroys the component alone; the object lives on and can still be asked for it.
    GameObject::Destroy(counter);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(go.GetComponent<CountsUpdates>(), nullptr);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad").AddComponent<ThrowsInUpdate>();
    auto& counter = GameObject::Create("good").AddComponent<CountsUpdates>();
    Frames(3);
    // The throwing behaviour was created first, so the full count of 3 shows that an exception
    // does not cut off the behaviours after it. It is not switched off either: three frames log
    // three exceptions.
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(log_->Count(LogLevel::Exception), 3u);
    EXPECT_TRUE(log_->Contains(LogLevel::Exception, "boom in update"));
}

TEST_F(LifecycleTest, GetComponentsInChildrenFollowsSiblingOrderAndActivity) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", true, &root.transform());
    auto& b = GameObject::Create("b", false, &root.transform());
    auto& c = GameObject::Create("c", true, &a.transform());
    auto* ca = &a.AddComponent<CountsUpdates>();
    auto* cb = &b.AddComponent<CountsUpdates>();
    auto* cc = &c.AddComponent<CountsUpdates>();
    // The walk goes down before it goes sideways, so c, which sits under a, comes before a's
    // sibling b. The inactive b is left out unless the argument is true.
    EXPECT_EQ(root.GetComponentsInChildren<CountsUpdates>(), (std::vector<CountsUpdates*>{ca, cc}));
    EXPECT_EQ(root.GetComponentsInChildren<CountsUpdates>(true), (std::vector<CountsUpdates*>{ca, cc, cb}));
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.GetComponentsInChildren<CountsUpdates>(true), (std::vector<CountsUpdates*>{cb, ca, cc}));
    // The search upwards begins at the object itself, so c finds its own component and not a's.
    EXPECT_EQ(c.GetComponentInParent<CountsUpdates>(), cc);
    EXPECT_EQ(GameObject::Find("root/a/c"), &c);
    EXPECT_EQ(GameObject::Find("root/b"), nullptr);  // inactive
}

/*
 * Checks that a Ref stops resolving once its target is gone, even when the target's slot is taken
 * again or the engine has restarted. Probe calls through such a handle during Update, which shows
 * how the engine reports an empty one and carries on with the frame. The last test covers requests
 * that are logged and then ignored.
 */
#include <thread>

#include "EngineFixture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Probe : public Behaviour {
  public:
    Ref<Probe> other;
    bool poke = false;
    int updates = 0;
    void Update() override {
        ++updates;
        // The count is raised before the handle is used, so it shows that Update began even when
        // the handle turns out empty.
        if (poke) other->updates += 100;  // through the checked accessor
    }
};

using HandlesTest = EngineTest;

TEST_F(HandlesTest, ADestroyedTargetsSlotIsReusedAndItsOldHandleStaysEmpty) {
    auto& first = GameObject::Create("first");
    // Kept as a plain number, because the object may not be touched after DestroyImmediate.
    const uint32_t slot = first.handleSlot();
    Ref<GameObject> old(first);
    Ref<Transform> oldTransform(first.transform());
    GameObject::DestroyImmediate(first);
    EXPECT_FALSE(old);
    EXPECT_TRUE(old.expired());

    // Last freed, first reused: the new object's transform takes the object's slot, or the object takes it.
    auto& second = GameObject::Create("second");
    EXPECT_TRUE(second.handleSlot() == slot || second.transform().handleSlot() == slot);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(oldTransform.get(), nullptr);
    // The two handles may share a slot number, so equality has to rest on more than the slot.
    EXPECT_FALSE(old == Ref<GameObject>(second));
    Ref<GameObject> fresh(second);
    EXPECT_EQ(fresh.get(), &second);
    EXPECT_TRUE(old == nullptr);
    EXPECT_FALSE(Ref<GameObject>().expired());  // never bound is not expired
}

TEST_F(HandlesTest, AHandleFromAnEarlierEngineMatchesNothingOfTheNext) {
    auto& go = GameObject::Create("earlier");
    Ref<GameObject> kept(go);
    StartEngine();
    // Gives the new engine a live object that could sit in the old one's slot; the kept handle
    // must not resolve to it.
    auto& now = GameObject::Create("now");
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_NE(kept.get(), &now);
}

TEST_F(HandlesTest, UsingAnEmptyHandleIsLoggedWithItsTypeAndOnlyEndsThatCallback) {
    auto& a = GameObject::Create("a").AddComponent<Probe>();
    auto& b = GameObject::Create("b").AddComponent<Probe>();
    a.other = Ref<Probe>(b);
    a.poke = true;
    Frame();
    // b's own Update adds 1 and a's poke adds 100.
    EXPECT_EQ(b.updates, 101);
    GameObject::DestroyImmediate(b.gameObject());
    auto& c = GameObject::Create("c").AddComponent<Probe>();
    // c pokes itself: two frames of 1 + 100 make 202. That it gets there shows that a's broken
    // callback did not hold up the others.
    c.other = Ref<Probe>(c);
    c.poke = true;
    Frames(2);
    EXPECT_EQ(a.updates, 3);  // each Update ran up to the empty handle
    EXPECT_EQ(c.updates, 202);
    // One error for each of the two frames in which a used its empty handle.
    EXPECT_EQ(log_->Count(LogLevel::Error), 2u);
    EXPECT_TRUE(
        log_->Contains(LogLevel::Error, "Ref<{anonymous}::Probe> used after its target was destroyed"));
    EXPECT_EQ(log_->Count(LogLevel::Exception), 0u);  // logged once, not again by the frame's guard
}

TEST_F(HandlesTest, MisuseIsLoggedAndIgnored) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", true, &parent.transform());
    // Would close a loop in the hierarchy, so both links must stay as they were.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "cannot go under it"));
#ifndef NDEBUG
    // The worker is joined before the frame runs, so a destroy request it had managed to queue
    // would be carried out by that frame, and Find would then miss the parent.
    std::thread worker([&] { GameObject::Destroy(parent); });
    worker.join();
    Frame();
    EXPECT_EQ(GameObject::Find("parent"), &parent);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "GameObject::Destroy called off the main thread"));
#endif
}

}  // namespace

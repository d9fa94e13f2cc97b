/*
 * Checks how scenes replace one another and how templates are turned into objects. Scenes and
 * templates are registered as builder functions that create objects and set their fields; Awake
 * runs after the builder has finished, and Marker proves it by noting the value it saw. Loads come
 * in three forms: immediate, at the end of the frame, and asynchronous with an activation that can
 * be held back.
 */
#include "EngineFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {
class Marker : public Behaviour {
  public:
    int value = 0;
    // Stays at -1 until Awake runs, so a test can tell "not woken yet" from "woken before the
    // value was set", which would read 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};
}  // namespace

class ScenesTest : public EngineTest {
  protected:
    // Registers the scenes after the base set-up, because starting the engine resets its modules.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("One", [] {
            GameObject::Create("local").AddComponent<Marker>().value = 1;
            auto& kept = GameObject::Create("kept");
            kept.AddComponent<Marker>().value = 7;
            // Marks the object to survive the next load, while "local" from the same scene goes
            // away.
            GameObject::DontDestroyOnLoad(kept);
        });
        SceneManager::RegisterScene("Two",
                                    [] { GameObject::Create("two").AddComponent<Marker>().value = 2; });
    }
};

TEST_F(ScenesTest, LoadKeepsMarkedObjectsAndEmptiesOtherHandles) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("One"));
    auto* local = GameObject::Find("local")->GetComponent<Marker>();
    EXPECT_EQ(local->seenInAwake, 1);  // fields are set before Awake, as scene data would be
    // Handles are used here because the load destroys the marker behind the plain pointer, which
    // must not be followed afterwards.
    Ref<Marker> localRef(local);
    Ref<Marker> keptRef(GameObject::Find("kept")->GetComponent<Marker>());

    SceneManager::LoadScene("Two");
    EXPECT_TRUE(localRef);  // a plain load happens at the end of the frame
    Frame();
    EXPECT_FALSE(localRef);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
    EXPECT_NE(GameObject::Find("two"), nullptr);
}

TEST_F(ScenesTest, AsyncLoadWaitsForActivation) {
    SceneManager::LoadSceneImmediate("One");
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // Has to be set before the first frame runs, or the load could finish. While it is off the
    // progress stands at 0.9, the old scene stays active and the callback does not run.
    op->setAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    Frames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
    op->setAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
}

TEST_F(ScenesTest, UnknownSceneIsAnError) {
    EXPECT_FALSE(SceneManager::LoadSceneImmediate("Nope"));
    // The asynchronous form has no operation to hand back for an unknown name, so callers must
    // check for null before using the result.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Nope"));
}

TEST_F(ScenesTest, TemplatesBuildCopiesAwakeAfterFieldsAndInactiveOnRequest) {
    Resources::Register("Carros/Carro-3", [](GameObject& root) {
        root.AddComponent<Marker>().value = 3;
        GameObject::Create("wheel", true, &root.transform());
    });
    const Template* t = Resources::Load("Carros/Carro-3");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Resources::Load("Carros/Carro-99"), nullptr);
    auto& a = Instantiate(*t);
    // The copy is named after the last part of the path, with "(Clone)" added.
    EXPECT_EQ(a.name(), "Carro-3(Clone)");
    EXPECT_EQ(a.GetComponent<Marker>()->seenInAwake, 3);
    EXPECT_NE(a.transform().Find("wheel"), nullptr);
    // Passing false leaves the copy inactive: the builder has set its fields, but Awake waits for
    // SetActive and then sees the 3.
    auto& b = Instantiate(*t, nullptr, false);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(b.GetComponent<Marker>()->seenInAwake, -1);
    b.SetActive(true);
    EXPECT_EQ(b.GetComponent<Marker>()->seenInAwake, 3);
}

#include "RenderFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

struct Watched {
    GameObject* object;
    Renderer* renderer;
    VisibilityProbe* probe;
};

Watched MakeWatched(Vector3 position, Transform* parent = nullptr) {
    auto& go = GameObject::Create("Car", true, parent);
    go.transform().setLocalPosition(position);
    auto& r = go.AddComponent<MeshRenderer>();
    auto& probe = go.AddComponent<VisibilityProbe>();
    return {&go, &r, &probe};
}

}  // namespace

TEST_F(RenderTest, LeavingAndReenteringTheViewSendsEachCallbackOnce) {
    MainCamera();
    auto& road = GameObject::Create("Road");
    auto w = MakeWatched({0, 0, 10}, &road.transform());
    EXPECT_FALSE(w.renderer->isVisible());  // decided in the render pass
    Frame();
    EXPECT_TRUE(w.renderer->isVisible());
    EXPECT_EQ(w.probe->visible, 1);

    // Moving the parent moves the child's bounds out of view.
    road.transform().setPosition({0, 0, -30});
    Frames(3);
    EXPECT_FALSE(w.renderer->isVisible());
    EXPECT_EQ(w.probe->invisible, 1);

    road.transform().setPosition(Vector3::zero);
    Frames(3);
    EXPECT_TRUE(w.renderer->isVisible());
    EXPECT_EQ(w.probe->visible, 2);
    EXPECT_EQ(w.probe->invisible, 1);
}

TEST_F(RenderTest, BoundsReachingIntoViewCountAsVisible) {
    MainCamera();
    auto w = MakeWatched({0, 0, -2});  // centre behind the camera
    Frame();
    EXPECT_FALSE(w.renderer->isVisible());
    w.renderer->setLocalBounds(Bounds(Vector3::zero, {1, 1, 6}));  // now reaches past the near plane
    Frame();
    EXPECT_TRUE(w.renderer->isVisible());
}

TEST_F(RenderTest, DisablingTurnsInvisibleAtTheNextPass) {
    MainCamera();
    auto w = MakeWatched({0, 0, 10});
    Frame();
    w.renderer->setEnabled(false);
    EXPECT_TRUE(w.renderer->isVisible());
    EXPECT_EQ(w.probe->invisible, 0);
    Frame();
    EXPECT_FALSE(w.renderer->isVisible());
    EXPECT_EQ(w.probe->invisible, 1);  // the object's other behaviours still hear it
    w.renderer->setEnabled(true);
    Frame();
    EXPECT_EQ(w.probe->visible, 2);
}

TEST_F(RenderTest, DeactivatedObjectTurnsInvisibleUnheardAndReturnsVisible) {
    MainCamera();
    auto w = MakeWatched({0, 0, 10});
    Frame();
    w.object->SetActive(false);
    Frame();
    EXPECT_FALSE(w.renderer->isVisible());
    EXPECT_EQ(w.probe->invisible, 0);  // its behaviours are inactive
    w.object->SetActive(true);
    Frame();
    EXPECT_TRUE(w.renderer->isVisible());
    EXPECT_EQ(w.probe->visible, 2);
}

TEST_F(RenderTest, NothingIsVisibleWithoutAMainCameraOrOnACulledLayer) {
    auto& cam = MainCamera();
    auto w = MakeWatched({0, 0, 10});
    Frame();
    EXPECT_TRUE(w.renderer->isVisible());
    cam.setCullingMask(~(1 << 8));
    w.object->setLayer(8);
    Frame();
    EXPECT_FALSE(w.renderer->isVisible());
    w.object->setLayer(40);  // not a layer: never rendered, never an undefined shift
    Frame();
    EXPECT_FALSE(w.renderer->isVisible());
    w.object->setLayer(0);
    Frame();
    EXPECT_TRUE(w.renderer->isVisible());
    cam.gameObject().setTag("Untagged");
    Frame();
    EXPECT_FALSE(w.renderer->isVisible());
}

// Most renderers have nobody listening on their object: they are judged when asked, against the view of
// the last pass, and a listener added later starts hearing from the next pass.
TEST_F(RenderTest, UnheardRendererIsJudgedWhenAskedAgainstTheLastView) {
    auto& cam = MainCamera();
    auto& go = GameObject::Create("Shot");
    go.transform().setPosition({0, 0, 10});
    auto& r = go.AddComponent<MeshRenderer>();
    EXPECT_FALSE(r.isVisible());  // no pass yet
    Frame();
    EXPECT_TRUE(r.isVisible());
    go.transform().setPosition({0, 0, -30});
    Frame();
    EXPECT_FALSE(r.isVisible());
    go.transform().setPosition({0, 0, 10});
    cam.setCullingMask(0);
    Frame();
    EXPECT_FALSE(r.isVisible());
    cam.setCullingMask(~0);
    Frame();
    EXPECT_TRUE(r.isVisible());
    r.setEnabled(false);
    Frame();
    EXPECT_FALSE(r.isVisible());
    r.setEnabled(true);

    auto& probe = go.AddComponent<VisibilityProbe>();
    Frame();
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(probe.visible, 1);
    go.transform().setPosition({0, 0, -30});
    Frame();
    EXPECT_EQ(probe.invisible, 1);
    GameObject::Destroy(probe);  // heard by nobody again: still judged right
    Frame();
    go.transform().setPosition({0, 0, 10});
    Frame();
    EXPECT_TRUE(r.isVisible());
}

TEST_F(RenderTest, WorldBoundsFollowScaleAndRotation) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().setLocalScale({2, 2, 2});
    auto w = MakeWatched({1, 0, 0}, &parent.transform());
    w.object->transform().setLocalScale({3, 1, 1});
    w.object->transform().setLocalEulerAngles({0, 90, 0});
    Bounds b = w.renderer->bounds();
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    EXPECT_EQ(b.size(), Vector3(2, 2, 6));
    parent.transform().setPosition({0, 10, 0});
    EXPECT_EQ(w.renderer->bounds().center, Vector3(2, 10, 0));
}

// A behaviour that frees another object from inside its callback: the pass must carry on safely.
class Destroyer : public Behaviour {
  public:
    void OnBecameVisible() override {
        if (auto* go = victim.get()) GameObject::DestroyImmediate(*go);
        auto& spawned = GameObject::Create("Spawned");
        spawned.AddComponent<SpriteRenderer>();
    }
    Ref<GameObject> victim;
};

TEST_F(RenderTest, CallbacksMayDestroyAndCreateRenderersDuringThePass) {
    MainCamera();
    auto& first = GameObject::Create("First");
    first.transform().setPosition({0, 0, 10});
    first.AddComponent<MeshRenderer>();
    auto& destroyer = first.AddComponent<Destroyer>();
    auto victim = MakeWatched({0, 0, 12});
    destroyer.victim = victim.object;
    Frame();
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
    auto* spawned = GameObject::Find("Spawned")->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(spawned->isVisible());  // judged from the next pass on
    Frame();
    EXPECT_TRUE(spawned->isVisible());
}

TEST_F(RenderTest, TrailKeepsPointsForItsTime) {
    auto& go = GameObject::Create("Trail");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.setTime(0.5f);
    trail.setMinVertexDistance(0.5f);
    for (int i = 0; i < 4; ++i) {
        go.transform().setPosition({static_cast<float>(i), 0, 0});
        Frame(0.125);
    }
    EXPECT_EQ(trail.positionCount(), 4);
    EXPECT_EQ(trail.GetPosition(0), Vector3::zero);
    EXPECT_EQ(trail.GetPosition(99), Vector3::zero);
    go.transform().setPosition({3.2f, 0, 0});  // closer than minVertexDistance: no new point
    Frame(0.125);
    EXPECT_EQ(trail.positionCount(), 4);
    trail.setEmitting(false);
    Frames(4, 0.125);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.setEmitting(true);
    Frame(0.125);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);

    // A long run: what is left is always the last half second, oldest first.
    for (int i = 0; i < 50; ++i) {
        go.transform().setPosition({static_cast<float>(10 + i), 0, 0});
        Frame(0.125);
    }
    ASSERT_EQ(trail.positionCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(trail.GetPosition(i).x, static_cast<float>(55 + i));
}

/*
 * Checks how a camera maps points between world, viewport and screen space, what it counts as in
 * view, and which camera is the main one. Expected values come from plain geometry on a 1080 by
 * 1920 screen with a 60 degree vertical field of view. Screen and viewport y grow upwards from the
 * bottom-left corner, and z carries depth along the camera's forward axis. The current Screen size
 * feeds the pixel rect and the aspect, so tests that resize the screen expect both to follow.
 */
#include <cmath>

#include "RenderFixture.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST_F(RenderTest, CentrePixelRayFromRaisedCameraHitsTheGroundAtTheOrigin) {
    auto& cam = MainCamera({0, 5, -10}, Vector3::zero);
    Ray ray = cam.ScreenPointToRay(Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f));
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    ASSERT_LT(ray.direction.y, 0.0f);
    // Solves origin.y + t * direction.y = 0 for the ground plane. The assertion above keeps the
    // divisor negative, so t comes out positive and finite.
    float t = -ray.origin.y / ray.direction.y;
    ExpectNear(ray.GetPoint(t), Vector3::zero, 1e-3f);
    // The ray starts on the near plane.
    EXPECT_NEAR(Vector3::Distance(ray.origin, cam.transform().position()), cam.nearClipPlane(), 1e-4f);
}

TEST_F(RenderTest, ScreenEdgesSpanTheFieldOfViewWithYUpAndXRight) {
    auto& cam = MainCamera();  // at the origin looking along +z
    // Half the view's height at depth 10 is 10 * tan(30°), about 5.77; times the aspect of 0.5625,
    // half its width is about 3.25.
    const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * cam.aspect();
    EXPECT_NEAR(cam.aspect(), 1080.0f / 1920.0f, 1e-6f);
    ExpectNear(cam.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10.0f}, 1e-5f);
    ExpectNear(cam.WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10.0f}, 1e-5f);
    ExpectNear(cam.WorldToViewportPoint({halfWidth, 0, 10}), {1.0f, 0.5f, 10.0f}, 1e-5f);
    // The bottom-left corner of the view is pixel (0, 0), while z stays 10 world units. The
    // tolerance is looser because x and y are now in pixels.
    ExpectNear(cam.WorldToScreenPoint({-halfWidth, -halfHeight, 10}), {0.0f, 0.0f, 10.0f}, 1e-3f);
    // The top-centre pixel's ray leaves at half the vertical field of view.
    Ray top = cam.ScreenPointToRay(Vector2(540.0f, 1920.0f));
    EXPECT_NEAR(Vector3::Angle(top.direction, Vector3::forward), 30.0f, 1e-3f);
    EXPECT_GT(top.direction.y, 0.0f);
}

TEST_F(RenderTest, WorldPointsSurviveTheTripToScreenAndBack) {
    struct Setup {
        bool orthographic;
        Vector3 position;
        Rect rect;
    };
    const Setup setups[] = {
        {false, {0, 5, -10}, {0, 0, 1, 1}},
        {false, {3, 2, -8}, {0.25f, 0.5f, 0.5f, 0.5f}},
        {true, {0, 5, -10}, {0, 0, 1, 1}},
    };
    // The last point is only about 0.49 in front of the first camera, just past its near plane,
    // and about 1.0 behind the second one, so the round trip must also hold for negative depth.
    const Vector3 points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 2, 5}, {1, -1, -3}, {0, 4.9f, -9.5f}};
    auto& cam = MainCamera();
    for (const auto& s : setups) {
        // One camera serves all setups, so each pass sets everything that differs between them.
        // The position has to come before LookAt, which aims from where the camera stands.
        cam.setOrthographic(s.orthographic);
        cam.setRect(s.rect);
        cam.transform().setPosition(s.position);
        cam.transform().LookAt(Vector3::zero);
        // Taken after the last change to the camera, since it is compared with the camera's live
        // answers below.
        const Camera::Projection projection = cam.projection();
        for (Vector3 p : points) {
            // Failures inside ExpectNear are reported at the helper's own lines; the trace tells
            // which setup and point they belong to.
            SCOPED_TRACE(testing::Message()
                         << "ortho " << s.orthographic << " point " << p.x << "," << p.y << "," << p.z);
            Vector3 screen = cam.WorldToScreenPoint(p);
            // Depth is the offset projected on the forward axis, not the straight distance to the
            // point.
            float along = Vector3::Dot(p - s.position, cam.transform().forward());
            EXPECT_NEAR(screen.z, along, 1e-4f);
            ExpectNear(cam.ScreenToWorldPoint(screen), p, 2e-3f);
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, 2e-3f);
            // A frame's snapshot places points exactly where the camera does.
            const Vector3 snapped = projection.WorldToScreenPoint(p);
            // Compared with == on purpose: even a rounding difference between snapshot and camera
            // fails here.
            EXPECT_TRUE(snapped.x == screen.x && snapped.y == screen.y && snapped.z == screen.z);
        }
    }
}

TEST_F(RenderTest, ViewportRectSetsPixelRectAndAspect) {
    auto& cam = MainCamera();
    cam.setRect({0.0f, 0.5f, 0.5f, 0.5f});
    // Half of 1080 by half of 1920, starting halfway up: x 0, y 960, 540 wide, 960 high.
    EXPECT_EQ(cam.pixelRect(), Rect(0, 960, 540, 960));
    EXPECT_NEAR(cam.aspect(), 540.0f / 960.0f, 1e-6f);
    // The viewport centre is the centre of the camera's rect on the screen.
    Vector3 s = cam.ViewportToScreenPoint({0.5f, 0.5f, 1.0f});
    // 0 + 0.5 * 540 = 270 across and 960 + 0.5 * 960 = 1440 up.
    EXPECT_NEAR(s.x, 270.0f, 1e-3f);
    EXPECT_NEAR(s.y, 1440.0f, 1e-3f);
    // The aspect is derived from the rect and the current screen, here 960 by 540, until setAspect
    // pins it; ResetAspect returns to the derived value.
    Screen::SetSize(1920, 1080);
    EXPECT_NEAR(cam.aspect(), 960.0f / 540.0f, 1e-6f);
    cam.setAspect(2.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    cam.ResetAspect();
    EXPECT_NEAR(cam.aspect(), 960.0f / 540.0f, 1e-6f);
}

TEST_F(RenderTest, FrustumTestKeepsWhatTheCameraCanSee) {
    auto& cam = MainCamera();  // fov 60, near 0.3, far 1000
    const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    struct Case {
        const char* what;
        Vector3 center;
        bool visible;
    };
    // Boxes are one unit wide, so they reach 0.5 from their centre. At top + 0.4 the lower face is
    // 0.1 inside the view. At top + 1.0 it lies at about 6.27, above even the 6.06 the view
    // reaches at the box's back face, depth 10.5.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -5}, false},
        {"across the near plane", {0, 0, 0}, true},
        {"beyond the far plane", {0, 0, 1002}, false},
        {"across the far plane", {0, 0, 1000}, true},
        {"far to the side", {100, 0, 10}, false},
        {"crossing the top edge", {0, top + 0.4f, 10}, true},
        {"just above the top edge", {0, top + 1.0f, 10}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cam.TestBounds(Bounds(c.center, Vector3::one)), c.visible) << c.what;
    }
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = GameObject::Create("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    auto& first = MainCamera();
    auto& second = MainCamera();
    EXPECT_EQ(Camera::main(), &first);
    // The count includes the untagged camera, which main() passes over.
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabled cameras and those on inactive objects leave the list as well as losing the main
    // role.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&untagged});
    GameObject::DestroyImmediate(untagged.gameObject());
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(RenderTest, CullingMaskChecksLayersSafely) {
    auto& cam = MainCamera();
    cam.setCullingMask(1 << 3);
    EXPECT_TRUE(cam.RendersLayer(3));
    EXPECT_FALSE(cam.RendersLayer(0));
    // -1 sets all 32 bits, so layer 31 is the highest that can match. Layers 32 and -1 have no bit
    // and must give false; shifting an int by such amounts is undefined.
    cam.setCullingMask(-1);
    EXPECT_TRUE(cam.RendersLayer(31));
    EXPECT_FALSE(cam.RendersLayer(32));
    EXPECT_FALSE(cam.RendersLayer(-1));
}

TEST_F(RenderTest, ScreenIgnoresEmptySizesAndKeepsASetSafeArea) {
    // One zero dimension rejects the whole call, so the width stays at 1080.
    Screen::SetSize(0, 500);
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
    // Until this call the safe area follows the full screen; afterwards a resize leaves it alone.
    Screen::setSafeArea({0, 40, 720, 1200});
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 40, 720, 1200));
    Screen::setSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

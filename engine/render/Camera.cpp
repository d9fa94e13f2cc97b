/*
 * Tracks the existing cameras and converts points between world, viewport and screen. A world
 * point is moved into camera space, divided by the half extents of the view (and by depth in
 * perspective) to give viewport coordinates, then scaled into the camera's pixel rectangle; the
 * way back undoes these steps. Depth along the view axis travels in z throughout, and the
 * perspective inverse depends on it. Unless the aspect is overridden, the half extents follow the
 * shape of the pixel rectangle.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

struct CameraList {
    static constexpr std::string_view kStateName = "cameras";
    ComponentList<Camera> cameras;
};

ComponentList<Camera>& Cameras() {
    return EngineState<CameraList>::Get().cameras;
}

// Keeps divisions finite for points on the camera's plane.
float NonZero(float v) {
    constexpr float kTiny = 1e-7f;
    if (std::fabs(v) >= kTiny) return v;
    return v < 0.0f ? -kTiny : kTiny;
}

// A point in the camera's space (rotated, relative to it) to the viewport.
Vector3 ToViewport(Vector3 local, Vector2 h, bool orthographic) {
    float depth = local.z;
    float scale = orthographic ? 1.0f : NonZero(depth);
    // In perspective, local (2, 0, 4) with half extents (1, 1) gives x = 0.5 + 0.5 * 2 / 4 = 0.75
    // and y = 0.5. The z returned is the raw depth, so it is negative for a point behind the
    // camera.
    return {0.5f + 0.5f * local.x / (scale * h.x), 0.5f + 0.5f * local.y / (scale * h.y), depth};
}

Vector3 ToScreen(Vector3 v, const Rect& r) {
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

}  // namespace

// Constructor and destructor pair up, so the list holds a camera's address only while the object
// exists.
Camera::Camera() {
    Cameras().Add(this);
}
Camera::~Camera() {
    Cameras().Remove(this);
}

Camera* Camera::main() {
    // Disabled and inactive cameras stay in the list, so each query has to filter them out.
    return Cameras().Find(
        [](const Camera& c) { return c.IsAlive() && c.isActiveAndEnabled() && c.CompareTag("MainCamera"); });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras().Items()) {
        if (c->IsAlive() && c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

void Camera::setFieldOfView(float degrees) {
    // At 180 degrees the half angle would reach 90, where the tangent in HalfExtents blows up; at
    // 0 the extents would vanish and be divided by.
    fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f);
}

bool Camera::RendersLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    // The range check keeps the shift within 32 bits, and the unsigned cast keeps the sign bit,
    // layer 31, from smearing.
    return (static_cast<unsigned>(cullingMask_) >> layer) & 1u;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Clips the rectangle to the screen: xMin -0.5 and xMax 0.5 on a screen 800 wide give pixels 0
    // to 400. An inverted rectangle collapses to zero size below.
    float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
    float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}
int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    Rect r = pixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

// Half the view's width and height, in world units when orthographic and at depth 1 in
// perspective. A 90 degree field of view with aspect 2 gives (2, 1).
Vector2 Camera::HalfExtents() const {
    float a = aspect();
    if (orthographic_) return {orthographicSize_ * a, orthographicSize_};
    float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    return {t * a, t};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::ViewMatrix(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        Vector2 h = HalfExtents();
        return Matrix4x4::Ortho(-h.x, h.x, -h.y, h.y, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    return ToViewport(Quaternion::Inverse(t.rotation()) * (world - t.position()), HalfExtents(),
                      orthographic_);
}

// A snapshot for converting many points without recomputing the inverse rotation and extents each
// time; it does not follow later changes to the camera.
Camera::Projection Camera::projection() const {
    const Transform& t = transform();
    return {t.position(), Quaternion::Inverse(t.rotation()), HalfExtents(), pixelRect(), orthographic_};
}

Vector3 Camera::Projection::WorldToViewportPoint(Vector3 world) const {
    return ToViewport(inverseRotation * (world - position), half, orthographic);
}

Vector3 Camera::Projection::WorldToScreenPoint(Vector3 world) const {
    return ToScreen(WorldToViewportPoint(world), rect);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform& t = transform();
    Vector2 h = HalfExtents();
    // Multiplies the depth back in: viewport (0.75, 0.5, 4) with half extents (1, 1) returns to
    // local (2, 0, 4). With z = 0 in perspective, every point lands on the camera's position.
    float scale = orthographic_ ? 1.0f : v.z;
    Vector3 local{(2.0f * v.x - 1.0f) * h.x * scale, (2.0f * v.y - 1.0f) * h.y * scale, v.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return ToScreen(v, pixelRect());
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / NonZero(r.width), (s.y - r.y) / NonZero(r.height), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane and the incoming z is ignored. Orthographic rays are parallel;
// perspective ones spread from the camera's position through the origin.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    Vector3 direction =
        orthographic_ ? transform().forward() : (origin - transform().position()).normalized();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Frustum Camera::frustum() const {
    return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix());
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Frustum.h"

namespace engine {

// A view into the world. Left-handed, y up, looking along its transform's forward; screen points are pixels
// from the bottom left of the screen, viewport points go 0..1 across the camera's rect, and the z of either
// is the distance along the camera's forward. The transform's scale does not affect the view.
class Camera : public Behaviour {
  public:
    Camera();
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", in creation order; null when none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float distance) { far_ = distance; }

    // Normalised viewport on the screen; (0, 0, 1, 1) is the whole screen.
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    // The rect in pixels, clipped to the screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Width over height of the pixel rect unless set.
    float aspect() const;
    void setAspect(float aspect) { aspectOverride_ = aspect > 0.0f ? aspect : 0.0f; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool value) { orthographic_ = value; }
    // Half the vertical size of the view, in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }

    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    // Bit per layer (0..31); -1 renders every layer.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    bool RendersLayer(int layer) const;
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c) { backgroundColor_ = c; }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The camera as it stands now, for placing many points on screen in one frame without reading its
    // transforms for each; the same steps as WorldToViewportPoint and WorldToScreenPoint.
    struct Projection {
        Vector3 position;
        Quaternion inverseRotation;
        Vector2 half;
        Rect rect;
        bool orthographic = false;
        Vector3 WorldToViewportPoint(Vector3 world) const;
        Vector3 WorldToScreenPoint(Vector3 world) const;
    };
    Projection projection() const;

    // z of the point is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // From the near plane through the point (z ignored); unit direction.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen)); }
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector2 viewport) const { return ViewportPointToRay(Vector3(viewport)); }

    // Planes of the view volume in world space, from the projection.
    Frustum frustum() const;
    bool TestBounds(const Bounds& bounds) const { return frustum().TestBounds(bounds); }

  private:
    // Half the view's height and width at distance 1 (perspective) or in world units (orthographic).
    Vector2 HalfExtents() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float aspectOverride_ = 0.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
};

}  // namespace engine

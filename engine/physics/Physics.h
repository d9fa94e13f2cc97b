#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The physics scene as game code sees it. The step runs by itself once per fixed step (after FixedUpdate) as
// soon as any collider, rigid body or plane exists, and unplugs itself when the last one goes; Simulate runs
// one by hand. A step: integrate dynamic bodies, push them out of planes, then trigger events.
//
// Triggers: a pair of enabled colliders on active objects, at least one a trigger, not on the same object or
// rigid body, overlapping (touching counts). Each step sends Enter for new pairs, Stay for lasting ones and
// Exit for pairs that ended, to the behaviours of each collider's own object, lower instance id first; exits
// come first (in the order their pairs began), then enters (by instance ids), then stays (in the order their
// pairs began). Disabling, deactivating or destroying ends a pair at the next step, never at once. An object
// waiting to be destroyed (Destroy) counts as gone: it hears nothing more and nobody newly meets it, while
// the other side still gets its Exit. After a collider is really destroyed its Exit carries a stand-in
// collider: an inactive object with the same name, tag and layer and the same shape, destroyed right after
// the events. Solid (non-trigger) colliders do not push each other; only planes stop bodies.
//
// Casts and overlaps take colliders that are enabled and active, on a layer in the mask; planes count for
// casts. A cast starting inside a collider does not hit that collider.
class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // Not reset by a new engine: set it back in tests that change it.
    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    // Nearest hit within maxDistance.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        bool hitTriggers = true);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers, bool hitTriggers = true);

    // Colliders touching the sphere or box, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = AllLayers, bool hitTriggers = true);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity,
                                             int layerMask = AllLayers, bool hitTriggers = true);

    // One step: integrate bodies, push them out of planes, then trigger events. The frame loop calls it with
    // Time::fixedDeltaTime(); tests may call it directly.
    static void Simulate(float dt);
};

}  // namespace engine

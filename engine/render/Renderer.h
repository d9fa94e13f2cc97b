#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Frustum;
class RenderSystem;

// Something drawn: enabled flag, bounds, materials and whether the main camera sees it.
//
// Visibility: an enabled renderer on an active object is visible when its world bounds meet the main camera's
// frustum and the camera renders its object's layer. For a renderer whose object has a behaviour that hears
// OnBecameVisible/OnBecameInvisible it is decided once a frame in the render pass, and on each change the
// object's enabled behaviours get the callback. Such a renderer disabled or deactivated while visible turns
// invisible at the next render pass, not at the call; for a deactivated object no behaviour of it is active
// then, so nothing hears it, and OnBecameVisible follows once it is active and in view again.
// Any other renderer (most of them: road pieces, shots, effects) is judged only when asked, against the view
// of the last render pass; one created after that pass began is not visible until the next.
class Renderer : public Behaviour {
  public:
    Renderer();
    ~Renderer() override;

    bool isVisible() const;

    // Box in the object's local space; the default is the unit box around its origin.
    const Bounds& localBounds() const { return localBounds_; }
    void setLocalBounds(const Bounds& bounds);
    // The local box carried into world space by the transform.
    Bounds bounds() const;

    // The material shared with every renderer that uses it (null when none). Setting it drops this renderer's
    // own instance.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first access a copy of the shared one named "<name> (Instance)", so
    // that changes touch this renderer alone. Never null.
    std::shared_ptr<Material> material();
    // Uses the given material as this renderer's own, without copying it.
    void setMaterial(std::shared_ptr<Material> material);
    // True once material() made (or setMaterial gave) this renderer its own material in slot index.
    bool hasInstancedMaterial(int index = 0) const;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Instances every slot, as material() does for the first.
    std::vector<std::shared_ptr<Material>> materials();

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  private:
    friend class RenderSystem;
    // The render pass: recomputes visibility against the main camera's frustum (null when there is no main
    // camera) and sends the callbacks on a change.
    void UpdateVisibility(const Camera* camera, const Frustum* frustum);
    std::shared_ptr<Material> Instance(size_t slot);

    // Judges visibility against the view of the pass; false when that pass had no main camera.
    bool Sees(const Camera* camera, const Frustum* frustum) const;

    bool visible_ = false;
    uint64_t bornInPass_ = 0;  // the render pass count at construction
    Bounds localBounds_{Vector3::zero, Vector3::one};
    mutable Bounds worldBounds_;
    mutable uint64_t boundsVersion_ = 0;
    mutable bool boundsValid_ = false;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// A part of a game object. Its template members are defined in GameObject.h, which every user includes.
// The object owns its components; everything else holds Ref<T>.
class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Cancelled when this component is destroyed.
    CancellationToken destroyCancellationToken();

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;
    void CancelDestroyToken();

    GameObject* gameObject_ = nullptr;
    std::unique_ptr<CancellationTokenSource> destroyTokenSource_;
};

}  // namespace engine

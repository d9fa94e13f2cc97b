#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template loaded by name: builds a copy of an editor-authored object under a fresh root.
class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}
    const std::string& path() const { return path_; }
    // Builds a copy. Awake/OnEnable run after the builder has set every field, and only when `active`.
    GameObject& Instantiate(Transform* parent = nullptr, bool active = true) const;

  private:
    std::string path_;
    Builder builder_;
};

GameObject& Instantiate(const Template& prefab, Transform* parent = nullptr, bool active = true);

}  // namespace engine

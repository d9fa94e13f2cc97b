#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/doc/VisualElement.h"

namespace engine::ui::doc {

// A document template: a named builder of an element tree (what an authored layout file would hold).
class VisualTreeAsset {
  public:
    using Builder = std::function<void(VisualElement& container)>;

    VisualTreeAsset(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    // A new container element (named after the template) holding a fresh copy of the tree.
    std::unique_ptr<VisualElement> Instantiate() const;
    // Adds a fresh copy of the tree's elements to target.
    void CloneTree(VisualElement& target) const;

  private:
    std::string name_;
    Builder builder_;
};

// How a document's panel maps onto the screen: its layout units are the reference resolution, scaled to fit
// the screen and centred.
struct PanelSettings {
    int referenceWidth = 1080;
    int referenceHeight = 1920;
};

}  // namespace engine::ui::doc

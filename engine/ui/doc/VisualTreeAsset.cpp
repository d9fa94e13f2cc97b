/*
 * Fills a given element, or a new container carrying the asset's name, by running the builder if
 * there is one.
 */
#include "engine/ui/doc/VisualTreeAsset.h"

namespace engine::ui::doc {

std::unique_ptr<VisualElement> VisualTreeAsset::Instantiate() const {
    auto container = std::make_unique<VisualElement>(name_);
    CloneTree(*container);
    return container;
}

void VisualTreeAsset::CloneTree(VisualElement& target) const {
    if (builder_) builder_(target);
}

}  // namespace engine::ui::doc

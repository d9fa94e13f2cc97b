#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/doc/VisualElement.h"
#include "engine/ui/doc/VisualTreeAsset.h"

namespace engine {
class GameObject;
}

namespace engine::ui::doc {

// Shows a tree of VisualElements as widgets: each element that displays gets an object of the same name
// under the document's object (so paths read like the tree, "Panel/main-screen/button-back"), with a widget
// sized to its layout box, a texture, sprite or label for what it shows, and a tap area when it has click
// handlers, so fingers and UiDriver reach it like any widget. The document's object must sit under a Root.
//
// Enabling the document instantiates its template into the root; disabling it empties the root. The layout
// is computed when something changed and a box is read, or at the end of the frame, when the widgets
// follow. The back key (Escape) goes to the focused element as a key-up.
class UIDocument : public Behaviour {
  public:
    UIDocument();
    ~UIDocument() override;

    std::shared_ptr<PanelSettings> panelSettings = std::make_shared<PanelSettings>();
    // Panel depth of the shown widgets: above the game's interface, which tops out at a few hundred.
    int sortingOrder = 1000;

    const std::shared_ptr<const VisualTreeAsset>& visualTreeAsset() const { return asset_; }
    // While enabled, the root is rebuilt from it at once.
    void setVisualTreeAsset(std::shared_ptr<const VisualTreeAsset> asset);
    VisualElement& rootVisualElement() { return *root_; }

    VisualElement* focusedElement() const;
    void SetFocused(VisualElement* element);

    void MarkDirty() { ++version_; }
    // Lays the tree out when it changed since the last layout.
    void Layout();
    // Brings the widgets in line with the tree now (the frame does it in LateUpdate).
    void Sync();
    // The panel's size in layout units and the factor to the interface's virtual units.
    Vector2 panelSize() const;
    float panelScale() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    struct Backing;
    static void LayoutElement(VisualElement& element, float width, float height);
    // What an auto-width element in a row takes: its fixed width, else what its children need.
    static float PreferredWidth(const VisualElement& element);
    void SyncElement(VisualElement& element, Vector2 parentAbsolute, Vector2 parentCenter, Transform& parent,
                     int& order, uint64_t pass);
    void Rebuild();
    void DropBackings();

    std::shared_ptr<const VisualTreeAsset> asset_;
    std::unique_ptr<VisualElement> root_;
    VisualElement* focused_ = nullptr;
    std::weak_ptr<const bool> focusedAlive_;
    uint64_t version_ = 1;
    uint64_t laidOut_ = 0;
    uint64_t synced_ = 0;
    int screenW_ = 0, screenH_ = 0;
    std::unordered_map<uint64_t, std::unique_ptr<Backing>> backings_;
};

}  // namespace engine::ui::doc

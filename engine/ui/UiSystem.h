#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiContext.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Image;
class Localize;
class TapArea;
class Text;
class Widget;

// One thing a front end draws: a widget, or a canvas picture or text. Exactly one pointer is set.
struct DrawItem {
    Widget* widget = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

// Plugs the widget toolkit into the frame and keeps the flat lists its passes walk.
//
// Two hooks: in FramePhase::Input, after engine::Input has applied the frame's events (Install installs
// Input's hook first, so the order holds), the EventSystem turns touches into widget events; in
// FramePhase::Render, Layout() moves anchored widgets after everything else of the frame moved, and
// localised labels follow a language change.
//
// The hooks are installed lazily by the first UI component created after Engine::Initialize (and again
// after an Engine::Shutdown, which drops every hook); Install() does the same up front and is idempotent.
class UiSystem {
  public:
    static void Install();
    static bool installed();

    // Updates the anchors of every active anchored widget (targets before the widgets that follow them).
    // The Render hook runs it once a frame; the test driver runs it before it looks at the screen.
    static void Layout();

    // Alpha, panel, canvas-group flags, clipping and root of an object (see UiContext).
    static UiContext ContextOf(const GameObject& object);
    // Active in the hierarchy, its widget (if any) enabled, final alpha above zero and inside every clipping
    // rectangle around it.
    static bool IsShown(const GameObject& object);
    // The world rectangle (xy) of an object as anchors and the driver see it: its widget, a clipping panel's
    // region, the root's screen, a rect transform's rectangle; otherwise the point at its position.
    static Rect WorldRectOf(const Transform& t);
    // Where an object's rectangle comes from, resolved once so that per-frame passes skip the look-ups.
    struct RectSource {
        enum class Kind : uint8_t { Point, Widget, Panel, Root, Canvas, RectTransform, TapArea };
        Kind kind = Kind::Point;
        const Component* component = nullptr;
    };
    static RectSource ResolveRectSource(const Transform& t);
    static Rect WorldRectOf(const Transform& t, const RectSource& source);
    // Changes whenever the source's own rectangle data changes (its transform's version aside).
    static uint64_t RectVersionOf(const RectSource& source);

    // The nearest Root or Canvas at or above t, or null.
    static Transform* FindUiRoot(const Transform& t);

    // Negative when a comes before b in the hierarchy (depth first, sibling order), so b draws above a.
    static int CompareHierarchy(const Transform& a, const Transform& b);
    // Visible widgets and canvas graphics in draw order, bottom first, for a front end: panel depth (a
    // canvas's sorting order), widget depth (0 for canvas graphics), hierarchy.
    static void CollectDrawList(std::vector<DrawItem>& out);
    // A canvas graphic's rectangle in world xy: its rect transform's, scaled as its transform is scaled
    // below its canvas (the rect transform does not follow the transform's scale).
    static Rect GraphicWorldRect(const Component& graphic);

    // Bumped when UI components appear or go, so that cached look-ups of them are redone.
    static uint64_t structureEpoch();
    static void BumpStructure();
    // Bumped when a rect transform changes.
    static uint64_t rectEpoch();
    static void BumpRects();

    // Localised labels re-read their texts. The Render hook calls it when the language name changes.
    static void NotifyLanguageChanged();

    static const std::vector<Widget*>& widgets();
    static const std::vector<TapArea*>& activeTapAreas();

  private:
    friend class Widget;
    friend class TapArea;
    friend class Localize;
    friend class Image;
    friend class Text;
    static void RegisterGraphic(Component* g);
    static void UnregisterGraphic(Component* g);
    static void Register(Widget* w);
    static void Unregister(Widget* w);
    static void Activate(TapArea* t);
    static void Deactivate(TapArea* t);
    static void Activate(Localize* l);
    static void Deactivate(Localize* l);
    static void PollLanguage();
};

}  // namespace engine::ui

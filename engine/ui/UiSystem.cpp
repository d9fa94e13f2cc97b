/*
 * Keeps lists of the interface's widgets, tap areas, localized components and canvas graphics,
 * with counters that rise when structure or rectangles change. Install hooks it into the frame:
 * EventSystem runs in the input phase, layout and the language check in the render phase. On
 * demand it works out what an object inherits from its ancestors, its world rectangle and its
 * place in the drawing order, and CollectDrawList joins these into one sorted list. The lists hold
 * plain pointers, so an object must leave them before it is destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Root.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// Shared by the static methods of UiSystem through S(). Removal fills the gap with the last
// element, so the order of the lists carries no meaning.
struct State {
    static constexpr std::string_view kStateName = "ui";
    std::vector<Widget*> widgets;
    std::vector<TapArea*> tapAreas;
    std::vector<Localize*> localizes;
    std::vector<Component*> graphics;  // canvas images and texts
    // Both counters start at 1 and only rise, so 0 is not a value they take.
    uint64_t structure = 1;
    uint64_t rects = 1;
    // The language PollLanguage last saw; while it is empty, languageVersion alone cannot end the
    // check early.
    std::string language;
    uint64_t languageVersion = 0;
    bool hooked = false;
};

State& S() {
    return EngineState<State>::Get();
}

// A rectangle of no size, for an object with nothing but a position. It still passes a clip test
// when the point lies inside.
Rect PointRect(Vector3 p) {
    return Rect(p.xy(), Vector2::zero);
}

}  // namespace

void UiSystem::Install() {
    auto& s = S();
    // A second call must not add the hooks again, or each frame would be processed twice.
    if (s.hooked) return;
    // engine::Input's hook goes first, so that touches are applied before the EventSystem reads them.
    Input::Install();
    s.hooked = true;
    Engine::AddPhaseHook(FramePhase::Input, [] { EventSystem::ProcessFrame(); });
    Engine::AddPhaseHook(FramePhase::Render, [] {
        Layout();
        PollLanguage();
    });
}

bool UiSystem::installed() {
    return S().hooked;
}

uint64_t UiSystem::structureEpoch() {
    return S().structure;
}
void UiSystem::BumpStructure() {
    ++S().structure;
}
uint64_t UiSystem::rectEpoch() {
    return S().rects;
}
void UiSystem::BumpRects() {
    ++S().rects;
}

const std::vector<Widget*>& UiSystem::widgets() {
    return S().widgets;
}
const std::vector<TapArea*>& UiSystem::activeTapAreas() {
    return S().tapAreas;
}

// Stores the widget's place so that Unregister needs no search. Call it once per widget: nothing
// here checks for duplicates, and Unregister would remove only the later entry.
void UiSystem::Register(Widget* w) {
    auto& list = S().widgets;
    w->registryIndex_ = list.size();
    list.push_back(w);
    BumpStructure();
}

void UiSystem::RegisterGraphic(Component* g) {
    S().graphics.push_back(g);
}

// Graphics store no index, so this searches the list; a pointer that is not in it is ignored.
void UiSystem::UnregisterGraphic(Component* g) {
    auto& list = S().graphics;
    if (auto it = std::find(list.begin(), list.end(), g); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

// The last widget moves into the gap: removing A from A, B, C leaves C, B, and C's index becomes
// 0. The slot is compared with w first, so a widget already removed does not push out another. The
// structure counter rises either way.
void UiSystem::Unregister(Widget* w) {
    auto& list = S().widgets;
    const size_t i = w->registryIndex_;
    if (i < list.size() && list[i] == w) {
        list[i] = list.back();
        list[i]->registryIndex_ = i;
        list.pop_back();
    }
    BumpStructure();
}

void UiSystem::Activate(TapArea* t) {
    // SIZE_MAX marks a tap area that is not in the list, so a repeated call adds no second entry.
    if (t->activeIndex_ != SIZE_MAX) return;
    t->activeIndex_ = S().tapAreas.size();
    S().tapAreas.push_back(t);
}

void UiSystem::Deactivate(TapArea* t) {
    auto& list = S().tapAreas;
    const size_t i = t->activeIndex_;
    // An inactive area has SIZE_MAX as its index and fails the size test, so nothing is removed.
    if (i < list.size() && list[i] == t) {
        list[i] = list.back();
        list[i]->activeIndex_ = i;
        list.pop_back();
    }
    // Last: when it was the last element, the swap above wrote its own index back.
    t->activeIndex_ = SIZE_MAX;
}

// Being in this list is what makes a Localize follow language changes; the index works as for tap
// areas.
void UiSystem::Activate(Localize* l) {
    if (l->activeIndex_ != SIZE_MAX) return;
    l->activeIndex_ = S().localizes.size();
    S().localizes.push_back(l);
}

void UiSystem::Deactivate(Localize* l) {
    // Once the list is empty, the next PollLanguage forgets the remembered language.
    auto& list = S().localizes;
    const size_t i = l->activeIndex_;
    if (i < list.size() && list[i] == l) {
        list[i] = list.back();
        list[i]->activeIndex_ = i;
        list.pop_back();
    }
    // Last: when it was the last element, the swap above wrote its own index back.
    l->activeIndex_ = SIZE_MAX;
}

// Brings anchored widgets to their current place. Besides the render hook, UiDriver calls it
// before it measures or hit-tests, so it may run several times a frame.
void UiSystem::Layout() {
    const uint64_t pass = Widget::NextAnchorPass();
    auto& list = S().widgets;
    // By index, with the size read at each step: a widget registered during an update may
    // reallocate the list, which would invalidate iterators.
    for (size_t i = 0; i < list.size(); ++i) {
        Widget* w = list[i];
        if (!w->active_ || !w->mayBeAnchored() || !w->isAnchored()) continue;
        // Widgets set to OnEnable are updated only while an update is pending; the others at every
        // pass.
        if (w->anchorUpdate == AnchorUpdate::OnEnable && !w->anchorsPending_) continue;
        w->UpdateAnchors(pass);
    }
}

// Finds a language change by comparison and applies it to the components that still show another
// language.
void UiSystem::PollLanguage() {
    auto& s = S();
    if (s.localizes.empty()) {
        s.language.clear();  // nobody watching: the next watcher compares afresh
        return;
    }
    // The version moves only when the language does; comparing it spares a string a frame.
    uint64_t version = Localization::languageVersion();
    if (version == s.languageVersion && !s.language.empty()) return;
    s.languageVersion = version;
    std::string now = Localization::language();
    if (now == s.language) return;
    s.language = now;
    // Apply may disable or destroy other components and so change the list. References are
    // therefore collected first, and each is checked again just before its call.
    std::vector<Ref<Localize>> stale;
    for (Localize* l : s.localizes) {
        if (l->appliedLanguage_ != now) stale.push_back(Ref<Localize>(l));
    }
    for (auto& ref : stale) {
        if (Localize* l = ref.get(); l && l->isActiveAndEnabled()) SafeCall("Localize", [l] { l->Apply(); });
    }
}

// Unlike PollLanguage, this applies to every active component in the list whatever language it
// last used, and leaves the remembered language and version untouched.
void UiSystem::NotifyLanguageChanged() {
    std::vector<Ref<Localize>> list;
    for (Localize* l : S().localizes)
        list.push_back(Ref<Localize>(l));
    for (auto& ref : list) {
        if (Localize* l = ref.get(); l && l->isActiveAndEnabled()) SafeCall("Localize", [l] { l->Apply(); });
    }
}

UiContext UiSystem::ContextOf(const GameObject& object) {
    UiContext ctx;
    bool panelFound = false, groupsDone = false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        for (const auto& c : go.components()) {
            Component* comp = c.get();
            if (!comp->IsAlive()) continue;
            if (auto* w = dynamic_cast<Widget*>(comp)) {
                ctx.alpha *= w->alpha();
            } else if (auto* p = dynamic_cast<Panel*>(comp)) {
                // A panel switched off draws nothing.
                ctx.alpha *= p->enabled() ? p->alpha() : 0.0f;
                if (!panelFound) {
                    panelFound = true;
                    ctx.panelDepth = p->depth();
                }
                // Clips are gathered from the object outwards and AddClip takes at most eight, so
                // the nearest ones are kept.
                if (p->clipsWidgets()) ctx.AddClip(p->worldClipRect());
            } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
                if (!g->enabled() || groupsDone) continue;
                ctx.alpha *= g->alpha();
                ctx.interactable = ctx.interactable && g->interactable;
                ctx.blocksRaycasts = ctx.blocksRaycasts && g->blocksRaycasts;
                // Set after the group's own values are used: the group itself counts, and only the
                // groups met later are skipped. Widgets and panels above still multiply their
                // alpha.
                if (g->ignoreParentGroups) groupsDone = true;
            } else if (auto* m = dynamic_cast<RectMask*>(comp)) {
                if (m->enabled()) ctx.AddClip(m->worldClipRect());
            } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
                // Panel and canvas share one flag, so whichever is met first gives the depth.
                if (!panelFound) {
                    panelFound = true;
                    ctx.panelDepth = cv->sortingOrder();
                }
                if (!ctx.root) ctx.root = const_cast<Transform*>(t);
            } else if (dynamic_cast<Root*>(comp)) {
                if (!ctx.root) ctx.root = const_cast<Transform*>(t);
            }
        }
    }
    return ctx;
}

// The search starts at t itself, so a root is its own root; null means that no Root or Canvas lies
// above.
Transform* UiSystem::FindUiRoot(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        const GameObject& go = p->gameObject();
        if (go.GetComponent<Root>() || go.GetComponent<Canvas>()) return const_cast<Transform*>(p);
    }
    return nullptr;
}

// The order decides which component speaks for an object that has several: a widget wins over a
// tap area, for example. A panel counts only with a clip region. A caller may keep the result for
// WorldRectOf and RectVersionOf, as long as the component lives.
UiSystem::RectSource UiSystem::ResolveRectSource(const Transform& t) {
    using Kind = RectSource::Kind;
    const GameObject& go = t.gameObject();
    if (auto* w = go.GetComponent<Widget>()) return {Kind::Widget, w};
    if (auto* p = go.GetComponent<Panel>(); p && p->hasClipRegion()) return {Kind::Panel, p};
    if (auto* r = go.GetComponent<Root>()) return {Kind::Root, r};
    if (auto* c = go.GetComponent<Canvas>()) return {Kind::Canvas, c};
    if (auto* r = go.GetComponent<RectTransform>()) return {Kind::RectTransform, r};
    if (auto* a = go.GetComponent<TapArea>()) return {Kind::TapArea, a};
    return {};
}

Rect UiSystem::WorldRectOf(const Transform& t, const RectSource& source) {
    using Kind = RectSource::Kind;
    switch (source.kind) {
        case Kind::Widget:
            return static_cast<const Widget*>(source.component)->worldRect();
        case Kind::Panel:
            return static_cast<const Panel*>(source.component)->worldClipRect();
        case Kind::Root: {
            const Rect screen = Root::VirtualScreenRect();
            const Vector3 a = t.TransformPoint(Vector3(screen.xMin(), screen.yMin(), 0.0f));
            const Vector3 b = t.TransformPoint(Vector3(screen.xMax(), screen.yMax(), 0.0f));
            // A root with a negative scale swaps the corners; taking minimum and maximum keeps the
            // size positive.
            return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y));
        }
        case Kind::Canvas:
            return static_cast<const Canvas*>(source.component)->WorldRect();
        case Kind::RectTransform:
            return static_cast<const RectTransform*>(source.component)->WorldRect();
        case Kind::TapArea:
            return static_cast<const TapArea*>(source.component)->worldBounds();
        case Kind::Point:
            break;
    }
    return PointRect(t.position());
}

// A version can be compared only with earlier ones from the same source. Widgets, panels and tap
// areas have their own, while canvases and rect transforms share one counter, so a change to one
// looks like a change to all.
uint64_t UiSystem::RectVersionOf(const RectSource& source) {
    using Kind = RectSource::Kind;
    switch (source.kind) {
        case Kind::Widget:
            return static_cast<const Widget*>(source.component)->geometryVersion();
        case Kind::Panel:
            return static_cast<const Panel*>(source.component)->version();
        case Kind::TapArea:
            return static_cast<const TapArea*>(source.component)->version_;
        case Kind::Canvas:
        case Kind::RectTransform:
            return S().rects;
        // These have no counter, so the constant 0 tells nothing about whether they moved.
        case Kind::Root:
        case Kind::Point:
            break;
    }
    return 0;
}

Rect UiSystem::WorldRectOf(const Transform& t) {
    return WorldRectOf(t, ResolveRectSource(t));
}

// An object partly inside its clips counts as shown. Without a widget, only the active state,
// alpha and clips decide.
bool UiSystem::IsShown(const GameObject& object) {
    if (!object.IsAlive() || !object.activeInHierarchy()) return false;
    auto* w = object.GetComponent<Widget>();
    if (w && !w->enabled()) return false;
    const UiContext ctx = ContextOf(object);
    // Alphas are multiplied, so faint layers add up to hidden: 0.03 times 0.03 is 0.0009, below
    // the limit.
    if (ctx.alpha <= 0.001f) return false;
    return ctx.ClipOverlaps(WorldRectOf(object.transform()));
}

// Negative when a is drawn before b, and so beneath it. If A and B are the first and second child
// of R, anything under A compares below B: the paths agree at R, part at A and B, and the sibling
// index decides.
int UiSystem::CompareHierarchy(const Transform& a, const Transform& b) {
    if (&a == &b) return 0;
    // Fixed arrays spare an allocation for each comparison made by the sort in CollectDrawList.
    constexpr size_t kMaxDepth = 128;
    const Transform* pathA[kMaxDepth];
    const Transform* pathB[kMaxDepth];
    size_t na = 0, nb = 0;
    for (const Transform* t = &a; t && na < kMaxDepth; t = t->parent())
        pathA[na++] = t;
    for (const Transform* t = &b; t && nb < kMaxDepth; t = t->parent())
        pathB[nb++] = t;
    // Walk down from the roots while the paths agree.
    size_t i = 0;
    // The paths are stored from the leaf up, so na - 1 - i is the node i levels below the root.
    while (i < na && i < nb && pathA[na - 1 - i] == pathB[nb - 1 - i])
        ++i;
    if (i == na) return -1;  // a is an ancestor of b: b draws above
    if (i == nb) return 1;
    const Transform* ca = pathA[na - 1 - i];
    const Transform* cb = pathB[nb - 1 - i];
    if (i > 0) {
        // Siblings under the same parent.
        return ca->GetSiblingIndex() < cb->GetSiblingIndex() ? -1 : 1;
    }
    // Different roots: in creation order.
    const auto& objects = World::Get().objects();
    for (const GameObject* go : objects) {
        if (&go->transform() == ca) return -1;
        if (&go->transform() == cb) return 1;
    }
    return 0;
}

// Scales the graphic's rectangle about its centre by its scale relative to the interface root.
// With a lossy scale of 3 under a root of 2, a width of 100 becomes 150.
Rect UiSystem::GraphicWorldRect(const Component& graphic) {
    const Transform& t = graphic.transform();
    auto* rt = graphic.gameObject().GetComponent<RectTransform>();
    Rect r = rt ? rt->WorldRect() : PointRect(t.position());
    Vector3 scale = t.lossyScale();
    if (Transform* root = FindUiRoot(t)) {
        const Vector3 base = root->lossyScale();
        // A root scale of 0 would divide by zero; that axis gets size 0 instead.
        scale =
            Vector3(base.x != 0.0f ? scale.x / base.x : 0.0f, base.y != 0.0f ? scale.y / base.y : 0.0f, 1.0f);
    }
    const Vector2 centre = r.center();
    // The absolute value keeps the size of a mirrored graphic positive.
    const Vector2 size(r.width * std::fabs(scale.x), r.height * std::fabs(scale.y));
    Rect out(Vector2::zero, size);
    out.SetCenter(centre);
    return out;
}

// Fills out from back to front, replacing what it held. Each entry has exactly one of its three
// pointers set: widget, image or text.
void UiSystem::CollectDrawList(std::vector<DrawItem>& out) {
    struct Item {
        DrawItem d;
        const Transform* t;
        int panel;
        int depth;
    };
    std::vector<Item> items;
    for (Widget* w : S().widgets) {
        if (!w->isActive() || !w->enabled()) continue;
        const UiContext ctx = ContextOf(w->gameObject());
        // Skipped before the sort, so hidden widgets cost no comparisons.
        if (ctx.alpha <= 0.001f || !ctx.ClipOverlaps(w->worldRect())) continue;
        items.push_back({DrawItem{w, nullptr, nullptr}, &w->transform(), ctx.panelDepth, w->depth()});
    }
    for (Component* g : S().graphics) {
        // The cast is unchecked, so whatever is given to RegisterGraphic must derive from
        // Behaviour.
        auto* b = static_cast<Behaviour*>(g);
        if (!b->isActiveAndEnabled()) continue;
        const UiContext ctx = ContextOf(g->gameObject());
        // Only under a canvas: a picture anywhere else has no screen to be drawn on.
        if (!ctx.root || !ctx.root->gameObject().GetComponent<Canvas>()) continue;
        if (ctx.alpha <= 0.001f || !ctx.ClipOverlaps(GraphicWorldRect(*g))) continue;
        DrawItem d;
        if (auto* image = dynamic_cast<Image*>(g)) {
            // The graphic's own colour is not part of the context's alpha, so it is tested
            // separately.
            if (image->color.a <= 0.001f) continue;
            d.image = image;
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->color.a <= 0.001f || text->text().empty()) continue;
            d.text = text;
        } else {
            continue;
        }
        // Graphics have no depth of their own; with 0 they come after widgets of negative depth in
        // the same panel depth.
        items.push_back({d, &g->transform(), ctx.panelDepth, 0});
    }
    // Panel depth outranks widget depth: panel 0 with depth 5 comes before panel 1 with depth 0.
    // Two items on the same object compare equal, and the stable sort keeps them in the order they
    // were collected, widgets before graphics.
    std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
        if (x.panel != y.panel) return x.panel < y.panel;
        if (x.depth != y.depth) return x.depth < y.depth;
        return CompareHierarchy(*x.t, *y.t) < 0;
    });
    out.clear();
    for (const Item& i : items)
        out.push_back(i.d);
}

}  // namespace engine::ui

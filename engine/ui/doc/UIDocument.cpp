/*
 * Keeps a tree of elements and a parallel set of game objects in step. Edits to the tree raise a
 * version number; layout and widget syncing compare it with the version they last handled and do
 * nothing when it matches. Layout runs first, giving each displayed element a size and a position
 * relative to its parent, in panel units. Syncing then walks the tree, turns those boxes into
 * scaled, centre-based positions, creates or updates one object per element, and destroys objects
 * the walk did not reach. Taps travel back from a widget to its element through a small relay
 * component.
 */
#include "engine/ui/doc/UIDocument.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widget.h"

namespace engine::ui::doc {
namespace {

// Hands a tap on an element's widget to the element.
class ElementClickRelay : public Behaviour, public PointerHandler {
  public:
    VisualElement* element = nullptr;
    std::weak_ptr<const bool> alive;
    void OnPointerClick() override {
        // A widget can outlive its element until the next sync, so the liveness token is tested
        // before the raw pointer is used.
        if (!alive.expired() && element) element->SendClick();
    }
};

enum class Look { Plain, Texture, Sprite, Label };

// The order of the tests is the priority: a label stays a label whatever its background, and a
// decoded image wins over a sprite name or colour.
Look LookOf(const VisualElement& e) {
    if (dynamic_cast<const Label*>(&e)) return Look::Label;
    if (e.style.backgroundImage) return Look::Texture;
    if (!e.style.backgroundSprite.empty() || e.style.backgroundColor.a > 0.0f) return Look::Sprite;
    return Look::Plain;
}

// Turns a style length into units, clamping negative results to 0. The automatic value is returned
// as is, so callers can pass NAN to mean "not known yet".
float Resolve(const Length& length, float available, float automatic) {
    switch (length.unit) {
        case Length::Unit::Pixel:
            return std::max(0.0f, length.value);
        case Length::Unit::Percent:
            // A percentage of an unknown (NAN) size comes to 0; 50 percent of 300 is 150.
            return std::isfinite(available) ? std::max(0.0f, available * length.value / 100.0f) : 0.0f;
        case Length::Unit::Auto:
            break;
    }
    return automatic;
}

// Offset that places something within the spare room. Content that is too large gets 0, so it
// overflows at the end and not on both sides.
float AlignOffset(Align align, float room) {
    if (room <= 0.0f) return 0.0f;
    switch (align) {
        case Align::Center:
            return room * 0.5f;
        case Align::End:
            return room;
        case Align::Start:
            break;
    }
    return 0.0f;
}

}  // namespace

// Completed here because the header only declares it; backings_ holds unique_ptrs to it, so the
// constructor and destructor must come after this definition.
struct UIDocument::Backing {
    Ref<GameObject> object;
    Look look = Look::Plain;
    bool clickable = false;
    bool scroll = false;
    uint64_t seen = 0;
};

// The owner is set on the root alone; other elements find the document by climbing to it.
UIDocument::UIDocument() : root_(std::make_unique<VisualElement>("root")) {
    root_->owner_ = this;
}

UIDocument::~UIDocument() {
    // Elements must not reach a gone document while the tree is torn down.
    root_->owner_ = nullptr;
}

// A disabled document only stores the asset; OnEnable builds from it later.
void UIDocument::setVisualTreeAsset(std::shared_ptr<const VisualTreeAsset> asset) {
    asset_ = std::move(asset);
    if (isActiveAndEnabled()) Rebuild();
}

// Focus goes first, since clearing the root destroys the element it may point to. The root itself
// survives, along with its style and handlers; only its children are replaced.
void UIDocument::Rebuild() {
    focused_ = nullptr;
    focusedAlive_.reset();
    root_->Clear();
    if (asset_) asset_->CloneTree(*root_);
    // Style is a plain field whose edits raise no version, so the finished tree is marked once
    // more.
    MarkDirty();
}

VisualElement* UIDocument::focusedElement() const {
    return focusedAlive_.expired() ? nullptr : focused_;
}

void UIDocument::SetFocused(VisualElement* element) {
    focused_ = element;
    focusedAlive_ = element ? element->liveness() : std::weak_ptr<const bool>();
}

void UIDocument::OnEnable() {
    // The shown widgets draw and take taps as one panel at the sorting order, above the game's interface.
    auto* panel = gameObject().GetComponent<ui::Panel>();
    // A panel left from an earlier enable is reused.
    if (!panel) panel = &gameObject().AddComponent<ui::Panel>();
    panel->setDepth(sortingOrder);
    Rebuild();
}

void UIDocument::OnDisable() {
    focused_ = nullptr;
    focusedAlive_.reset();
    root_->Clear();
    DropBackings();
    MarkDirty();
}

void UIDocument::Update() {
    if (!Input::GetKeyUp(KeyCode::Escape)) return;
    if (auto* focused = focusedElement()) {
        KeyUpEvent event{KeyCode::Escape};
        focused->SendKeyUp(event);
    }
}

// Runs after Update, so changes made there show in the same frame.
void UIDocument::LateUpdate() {
    Sync();
}

// Missing settings fall back to the defaults. Sizes are at least 1, which keeps panelScale from
// dividing by zero.
Vector2 UIDocument::panelSize() const {
    const auto& settings = panelSettings ? *panelSettings : PanelSettings{};
    return {static_cast<float>(std::max(1, settings.referenceWidth)),
            static_cast<float>(std::max(1, settings.referenceHeight))};
}

// The smaller ratio makes the whole panel fit: a 1000x500 panel on a 2000x2000 virtual screen has
// ratios 2 and 4, so the scale is 2.
float UIDocument::panelScale() const {
    const Vector2 size = panelSize();
    const Vector2 screen = Root::VirtualSize();
    return std::min(screen.x / size.x, screen.y / size.y);
}

void UIDocument::Layout() {
    const int w = Screen::width();
    const int h = Screen::height();
    if (laidOut_ == version_ && w == screenW_ && h == screenH_) return;
    laidOut_ = version_;
    screenW_ = w;
    screenH_ = h;
    const Vector2 size = panelSize();
    // The root fills the panel, whatever width or height its own style asks for.
    root_->layout_ = {0.0f, 0.0f, size.x, size.y};
    LayoutElement(*root_, size.x, size.y);
}

// The caller decides the width; a height of NAN means the children decide it. The size is stored
// here, while the parent sets x and y after the call, since it needs the child's final height to
// place what follows.
void UIDocument::LayoutElement(VisualElement& e, float width, float height) {
    const Style& st = e.style;
    const float contentW = std::max(0.0f, width - st.paddingLeft - st.paddingRight);
    // NAN must pass through: std::max(0.0f, NAN) gives 0, which would turn an automatic height
    // into a fixed zero.
    const float contentH =
        std::isfinite(height) ? std::max(0.0f, height - st.paddingTop - st.paddingBottom) : height;
    float used = 0.0f;
    if (st.flexDirection == FlexDirection::Column) {
        float y = st.paddingTop;
        for (auto& child : e.children_) {
            const Style& cs = child->style;
            if (!cs.display) continue;
            // Only an automatic width gives way to the margins: with 200 of content width and
            // margins of 10 each side it is 180.
            const float cw =
                Resolve(cs.width, contentW, std::max(0.0f, contentW - cs.marginLeft - cs.marginRight));
            const float ch = Resolve(cs.height, contentH, NAN);
            LayoutElement(*child, cw, ch);
            float x = st.paddingLeft + cs.marginLeft;
            // Margins are taken out of the spare room first. A child 80 wide with margins of 10 in
            // a width of 200 leaves 100, so centring puts it 50 + 10 = 60 past the padding.
            if (st.alignItems != Align::Start)
                x = st.paddingLeft +
                    AlignOffset(st.alignItems, contentW - cw - cs.marginLeft - cs.marginRight) +
                    cs.marginLeft;
            child->layout_.x = x;
            child->layout_.y = y + cs.marginTop;
            y += cs.marginTop + child->layout_.height + cs.marginBottom;
        }
        used = y - st.paddingTop;
    } else {
        // Here x is measured from the content edge, without the padding, while lineY includes the
        // top padding.
        float x = 0.0f;
        float lineY = st.paddingTop;
        float lineH = 0.0f;
        for (auto& child : e.children_) {
            const Style& cs = child->style;
            if (!cs.display) continue;
            const float cw = Resolve(cs.width, contentW, PreferredWidth(*child));
            const float ch = Resolve(cs.height, contentH, NAN);
            // The x > 0 test keeps an oversized first child on its line instead of wrapping
            // forever onto empty ones. In a width of 100, a child of 60 followed by one of 50
            // makes 110, so the second wraps.
            if (st.flexWrap && x > 0.0f && x + cs.marginLeft + cw + cs.marginRight > contentW) {
                lineY += lineH;
                x = 0.0f;
                lineH = 0.0f;
            }
            LayoutElement(*child, cw, ch);
            child->layout_.x = st.paddingLeft + x + cs.marginLeft;
            child->layout_.y = lineY + cs.marginTop;
            x += cs.marginLeft + cw + cs.marginRight;
            lineH = std::max(lineH, cs.marginTop + child->layout_.height + cs.marginBottom);
        }
        used = lineY + lineH - st.paddingTop;
    }
    // A childless label is at least one line high, 1.25 times its font size: 50 at size 40.
    if (auto* label = dynamic_cast<Label*>(&e); label && e.children_.empty())
        used = std::max(used, static_cast<float>(st.fontSize) * 1.25f);
    const float finalH = std::isfinite(height) ? height : used + st.paddingTop + st.paddingBottom;
    if (std::isfinite(contentH) && st.flexDirection == FlexDirection::Column &&
        st.justifyContent != Align::Start) {
        // Spare height is known only once every child is placed, so they shift together: content
        // of 100 in 300, centred, moves down by 100.
        const float shift = AlignOffset(st.justifyContent, contentH - used);
        for (auto& child : e.children_)
            child->layout_.y += shift;
    }
    e.layout_.width = width;
    e.layout_.height = finalH;
}

// A fixed width already includes padding and returns at once. Otherwise a row adds its children
// up, a column takes the widest, and padding is added. The caller adds this element's own margins.
float UIDocument::PreferredWidth(const VisualElement& e) {
    const Style& st = e.style;
    if (st.width.unit == Length::Unit::Pixel) return std::max(0.0f, st.width.value);
    float widest = 0.0f;
    // Estimated without font metrics, at half the font size per byte of text: 10 bytes at size 40
    // give 200.
    if (auto* label = dynamic_cast<const Label*>(&e))
        widest = static_cast<float>(label->text().size()) * static_cast<float>(st.fontSize) * 0.5f;
    float row = 0.0f;
    for (const auto& child : e.children_) {
        if (!child->style.display) continue;
        const float w = child->style.marginLeft + PreferredWidth(*child) + child->style.marginRight;
        if (st.flexDirection == FlexDirection::Row) {
            row += w;
        } else {
            widest = std::max(widest, w);
        }
    }
    return std::max(widest, row) + st.paddingLeft + st.paddingRight;
}

void UIDocument::Sync() {
    Layout();
    // An empty map never counts as in step, so the first pass runs even if the versions agree.
    if (synced_ == version_ && !backings_.empty()) return;
    synced_ = version_;
    static uint64_t passes = 0;
    // Each pass gets a new number; an entry not stamped with it was not reached by the walk.
    const uint64_t pass = ++passes;
    // The panel is centred on the document's object.
    int order = 0;
    // The root gets no object of its own; its children hang directly under the document's
    // transform.
    for (auto& child : root_->children_)
        SyncElement(*child, {0.0f, 0.0f}, {0.0f, 0.0f}, transform(), order, pass);
    for (auto it = backings_.begin(); it != backings_.end();) {
        if (it->second->seen == pass) {
            ++it;
            continue;
        }
        // The object may already have been destroyed elsewhere, leaving only the entry to erase.
        if (auto* go = it->second->object.get()) {
            go->setName("(removed)");
            go->SetActive(false);
            GameObject::Destroy(*go);
        }
        it = backings_.erase(it);
    }
}

void UIDocument::SyncElement(VisualElement& e, Vector2 parentAbsolute, Vector2 parentCenter,
                             Transform& parent, int& order, uint64_t pass) {
    // Returning before the stamp leaves this element and its whole subtree to be swept.
    if (!e.style.display) return;
    const float s = panelScale();
    const Vector2 panel = panelSize();
    const Vector2 absolute{parentAbsolute.x + e.layout_.x, parentAbsolute.y + e.layout_.y};
    // Flips from y down at the top left to y up around the panel's centre. With an 800x600 panel
    // at scale 1, a 200x100 box at (0, 0) has its centre at (-300, 250).
    const Vector2 center{-panel.x * s * 0.5f + (absolute.x + e.layout_.width * 0.5f) * s,
                         panel.y * s * 0.5f - (absolute.y + e.layout_.height * 0.5f) * s};
    const Look look = LookOf(e);
    const bool clickable = e.HasClickHandlers();
    const bool scroll = dynamic_cast<ScrollView*>(&e) != nullptr;

    // Keyed by serial and not by address, so a new element in reused memory cannot inherit an old
    // one's object.
    auto& slot = backings_[e.serial()];
    // Components are chosen when the object is made, so a change in any of these needs a new
    // object.
    if (slot &&
        (!slot->object || slot->look != look || slot->clickable != clickable || slot->scroll != scroll)) {
        if (auto* old = slot->object.get()) {
            old->setName("(removed)");
            old->SetActive(false);
            GameObject::Destroy(*old);
        }
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<Backing>();
        slot->look = look;
        slot->clickable = clickable;
        slot->scroll = scroll;
        auto& go = GameObject::Create(e.name.empty() ? std::string(e.kind()) : e.name, true, &parent);
        switch (look) {
            case Look::Label:
                go.AddComponent<ui::Label>();
                break;
            case Look::Texture:
                go.AddComponent<ui::Texture>();
                break;
            case Look::Sprite:
                go.AddComponent<ui::Sprite>();
                break;
            case Look::Plain:
                go.AddComponent<ui::Widget>();
                break;
        }
        if (scroll) {
            auto& clip = go.AddComponent<ui::Panel>();
            clip.setClipping(ui::Clipping::SoftClip);
            clip.setDepth(sortingOrder + 1);
        }
        if (clickable) {
            go.AddComponent<ui::TapArea>();
            auto& relay = go.AddComponent<ElementClickRelay>();
            relay.element = &e;
            relay.alive = e.liveness();
        }
        slot->object = &go;
    }
    slot->seen = pass;
    GameObject& go = *slot->object;
    if (!e.name.empty() && go.name() != e.name) go.setName(e.name);
    // An element that kept its object while its parent's was replaced moves under the new one.
    if (go.transform().parent() != &parent) go.transform().SetParent(&parent, false);
    // Objects sit at the centre of their box, so the local position is the difference of the two
    // centres.
    go.transform().setLocalPosition(Vector3(center.x - parentCenter.x, center.y - parentCenter.y, 0.0f));
    if (go.activeSelf() != e.style.visible) go.SetActive(e.style.visible);
    auto* widget = go.GetComponent<ui::Widget>();
    widget->setSize(e.layout_.width * s, e.layout_.height * s);
    // Depth follows the walk: children draw above their parent, and later siblings above earlier
    // ones with all their descendants.
    widget->setDepth(order++);
    switch (look) {
        case Look::Label: {
            auto& label = static_cast<ui::Label&>(*widget);
            label.setPlainText(static_cast<Label&>(e).text());
            label.setFontSize(
                std::max(1, static_cast<int>(std::lround(static_cast<float>(e.style.fontSize) * s))));
            label.setColor(e.style.color);
            break;
        }
        case Look::Texture: {
            auto& texture = static_cast<ui::Texture&>(*widget);
            texture.setTextureName(e.style.backgroundImage->name);
            texture.mainTexture = e.style.backgroundImage;
            texture.setColor(Color::white);
            break;
        }
        case Look::Sprite: {
            auto& sprite = static_cast<ui::Sprite&>(*widget);
            const auto& name = e.style.backgroundSprite;
            const auto slash = name.find('/');
            // Splits at the first slash; without one, the whole text is the sprite name.
            sprite.setAtlas(slash == std::string::npos ? std::string() : name.substr(0, slash));
            sprite.setSpriteName(slash == std::string::npos ? name : name.substr(slash + 1));
            sprite.setColor(e.style.backgroundColor.a > 0.0f ? e.style.backgroundColor : Color::white);
            break;
        }
        case Look::Plain:
            break;
    }
    if (scroll) {
        if (auto* clip = go.GetComponent<ui::Panel>()) clip->setClipRegion({0.0f, 0.0f}, widget->size());
    }
    for (auto& child : e.children_)
        SyncElement(*child, absolute, center, go.transform(), order, pass);
}

void UIDocument::DropBackings() {
    for (auto& [serial, backing] : backings_) {
        if (auto* go = backing->object.get()) {
            go->setName("(removed)");
            go->SetActive(false);
            GameObject::Destroy(*go);
        }
    }
    backings_.clear();
    // Versions start at 1 and only grow, so 0 forces the next sync to run.
    synced_ = 0;
}

}  // namespace engine::ui::doc

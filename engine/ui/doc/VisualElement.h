#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine::ui::doc {

class UIDocument;

// A length of the document's inline style: points, a share of the parent's content box, or auto (the
// parent's content width across; the children's extent along).
struct Length {
    enum class Unit { Auto, Pixel, Percent };
    Unit unit = Unit::Auto;
    float value = 0.0f;
    static Length Auto() { return {}; }
    static Length Px(float v) { return {Unit::Pixel, v}; }
    static Length Percent(float v) { return {Unit::Percent, v}; }
};

enum class FlexDirection { Column, Row };
enum class Align { Start, Center, End };

// An element's inline style: the subset of a box layout the game's documents use.
struct Style {
    Length width;
    Length height;
    FlexDirection flexDirection = FlexDirection::Column;
    bool flexWrap = false;
    // How the children are placed across the element (left to right in a column, top to bottom in a row).
    Align alignItems = Align::Start;
    // Along the element, when the children are shorter than it.
    Align justifyContent = Align::Start;
    float paddingLeft = 0.0f, paddingTop = 0.0f, paddingRight = 0.0f, paddingBottom = 0.0f;
    float marginLeft = 0.0f, marginTop = 0.0f, marginRight = 0.0f, marginBottom = 0.0f;
    // False removes the element from the layout (display none).
    bool display = true;
    // False keeps its room but shows nothing and takes no taps.
    bool visible = true;
    // A decoded image; else an authored sprite by name ("atlas/sprite"), so the window's style table can
    // draw it; else a plain colour (alpha 0: nothing).
    std::shared_ptr<Texture2D> backgroundImage;
    std::string backgroundSprite;
    Color backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    Color color = Color::white;
    int fontSize = 40;
};

struct KeyUpEvent {
    KeyCode keyCode = KeyCode::None;
    bool propagationStopped = false;
    void StopPropagation() { propagationStopped = true; }
};

// One node of a document: a name, style classes, an inline style, children, and click and key-up handlers.
// Owned by its parent; the root is owned by its UIDocument. Clicks go to the element a finger lands on and
// then to each ancestor; key-ups to the focused element and then its ancestors, until one stops them.
class VisualElement {
  public:
    using ClickHandler = std::function<void(VisualElement& target)>;
    using KeyUpHandler = std::function<void(KeyUpEvent&)>;
    using HandlerId = uint64_t;

    VisualElement();
    explicit VisualElement(std::string name);
    virtual ~VisualElement();
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    std::string name;
    Style style;
    bool focusable = false;
    // Shown by elements that show text (Label, Button with a label).
    virtual std::string_view kind() const { return "VisualElement"; }

    // Classes.
    void AddToClassList(std::string_view className);
    void RemoveFromClassList(std::string_view className);
    bool ClassListContains(std::string_view className) const;
    const std::vector<std::string>& GetClasses() const { return classes_; }

    // The tree. Add takes ownership and returns the added element.
    template <typename T>
    T& Add(std::unique_ptr<T> child) {
        T& ref = *child;
        AddChild(std::unique_ptr<VisualElement>(std::move(child)));
        return ref;
    }
    // Removes and destroys the child.
    void Remove(VisualElement& child);
    void Clear();
    VisualElement* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    VisualElement& ElementAt(size_t index) const { return *children_.at(index); }
    // Where children are added (a scroll view's content container; the element itself otherwise).
    virtual VisualElement& contentContainer() { return *this; }

    // First match in this subtree (this element included), depth first in document order: by name and/or
    // class (empty matches any), of type T. Null when none.
    template <typename T = VisualElement>
    T* Q(std::string_view elementName = {}, std::string_view className = {}) {
        T* found = nullptr;
        Walk([&](VisualElement& e) {
            if (found) return;
            if (!elementName.empty() && e.name != elementName) return;
            if (!className.empty() && !e.ClassListContains(className)) return;
            if (auto* t = dynamic_cast<T*>(&e)) found = t;
        });
        return found;
    }
    // Every match, in document order.
    std::vector<VisualElement*> QueryAll(std::string_view elementName, std::string_view className);
    void Walk(const std::function<void(VisualElement&)>& visit);

    // Handlers.
    HandlerId AddClickHandler(ClickHandler handler);
    bool RemoveClickHandler(HandlerId id);
    void ClearClickHandlers();
    bool HasClickHandlers() const { return !clickHandlers_.empty(); }
    HandlerId AddKeyUpHandler(KeyUpHandler handler);
    bool RemoveKeyUpHandler(HandlerId id);
    // Runs the click on this element and its ancestors; false when no handler heard it.
    bool SendClick();
    // Runs a key-up on this element and its ancestors until one stops it.
    void SendKeyUp(KeyUpEvent& event);

    // Focus: a focusable element in a document becomes the one that receives keys.
    void Focus();
    bool IsFocused() const;

    // The layout box in the document's units (x right, y down from the panel's top left). Laid out on
    // demand: reading it lays the document out when something changed. NaN sizes outside a document.
    Rect layout() const;
    float resolvedWidth() const { return layout().width; }
    float resolvedHeight() const { return layout().height; }

    // The document that shows this element, or null.
    UIDocument* document() const;
    // Bumped when anything of the subtree that shows changes; the document lays out and redraws then.
    void MarkDirty();
    uint64_t serial() const { return serial_; }
    // Expires when the element is destroyed.
    std::weak_ptr<const bool> liveness() const { return alive_; }

  protected:
    virtual void AddChild(std::unique_ptr<VisualElement> child);

  private:
    friend class UIDocument;
    std::vector<std::string> classes_;
    std::vector<std::unique_ptr<VisualElement>> children_;
    VisualElement* parent_ = nullptr;
    UIDocument* owner_ = nullptr;  // set on the root of a document only
    std::vector<std::pair<HandlerId, ClickHandler>> clickHandlers_;
    std::vector<std::pair<HandlerId, KeyUpHandler>> keyUpHandlers_;
    Rect layout_;
    uint64_t serial_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Text.
class Label : public VisualElement {
  public:
    using VisualElement::VisualElement;
    std::string_view kind() const override { return "Label"; }
    const std::string& text() const { return text_; }
    // Shown literally: texts from outside (titles from remote data) carry no markup.
    void setText(std::string_view text);

  private:
    std::string text_;
};

// A tappable box; its look comes from its style and children.
class Button : public VisualElement {
  public:
    using VisualElement::VisualElement;
    std::string_view kind() const override { return "Button"; }
};

// A box whose children live in its content container ("content"), which is laid out at its own size and
// clipped to the view.
class ScrollView : public VisualElement {
  public:
    explicit ScrollView(std::string name = {});
    std::string_view kind() const override { return "ScrollView"; }
    VisualElement& contentContainer() override { return *content_; }

  private:
    VisualElement* content_ = nullptr;
};

}  // namespace engine::ui::doc

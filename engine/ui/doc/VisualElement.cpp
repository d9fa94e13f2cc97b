/*
 * Implements the element tree: ownership, queries, handlers, event delivery and the link to the
 * document. Parents own their children, and each child points back up; climbing those links finds
 * the document, which is where change notices, focus and layout requests go. An element outside a
 * document ignores such notices and still works as a plain tree. Clicks and key-ups climb the same
 * links, over a chain copied beforehand, because a handler may destroy the elements it is called
 * for.
 */
#include "engine/ui/doc/VisualElement.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/ui/doc/UIDocument.h"

namespace engine::ui::doc {
namespace {
// Counting starts at 1, so 0 is not handed out early on and an entry keyed by serial belongs to
// one element.
std::atomic<uint64_t> g_nextSerial{1};
// Shared by click and key-up handlers of all elements, so an id from one list matches nothing in
// another.
std::atomic<uint64_t> g_nextHandler{1};
}  // namespace

VisualElement::VisualElement() : serial_(g_nextSerial++) {}
VisualElement::VisualElement(std::string elementName)
    : name(std::move(elementName)), serial_(g_nextSerial++) {}
// alive_ is declared last and so is released first: liveness tokens expire before the handlers and
// children are destroyed.
VisualElement::~VisualElement() {
    *alive_ = false;
}

void VisualElement::AddToClassList(std::string_view className) {
    if (className.empty() || ClassListContains(className)) return;
    classes_.emplace_back(className);
    MarkDirty();
}

void VisualElement::RemoveFromClassList(std::string_view className) {
    std::erase(classes_, std::string(className));
    MarkDirty();
}

bool VisualElement::ClassListContains(std::string_view className) const {
    return std::find(classes_.begin(), classes_.end(), className) != classes_.end();
}

void VisualElement::AddChild(std::unique_ptr<VisualElement> child) {
    if (!child) return;
    child->parent_ = this;
    children_.push_back(std::move(child));
    MarkDirty();
}

// Looks at direct children only; anything else is left alone.
void VisualElement::Remove(VisualElement& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    auto removed = std::move(*it);  // destroyed after the list no longer holds it
    children_.erase(it);
    MarkDirty();
}

// The old children are destroyed on return, when the list is already empty and the document
// marked.
void VisualElement::Clear() {
    auto removed = std::move(children_);
    children_.clear();
    MarkDirty();
}

std::vector<VisualElement*> VisualElement::QueryAll(std::string_view elementName,
                                                    std::string_view className) {
    std::vector<VisualElement*> out;
    Walk([&](VisualElement& e) {
        if (!elementName.empty() && e.name != elementName) return;
        if (!className.empty() && !e.ClassListContains(className)) return;
        out.push_back(&e);
    });
    return out;
}

// Visits parents before children. Indexing with a fresh size each time lets a visit append
// children, which are then walked too; iterators would break when the vector grows.
void VisualElement::Walk(const std::function<void(VisualElement&)>& visit) {
    visit(*this);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->Walk(visit);
}

VisualElement::HandlerId VisualElement::AddClickHandler(ClickHandler handler) {
    const HandlerId id = g_nextHandler++;
    clickHandlers_.emplace_back(id, std::move(handler));
    // Having a click handler decides whether the widget gets a tap area, so the document must
    // sync.
    MarkDirty();
    return id;
}

bool VisualElement::RemoveClickHandler(HandlerId id) {
    const auto before = clickHandlers_.size();
    std::erase_if(clickHandlers_, [&](const auto& h) { return h.first == id; });
    MarkDirty();
    return clickHandlers_.size() != before;
}

void VisualElement::ClearClickHandlers() {
    clickHandlers_.clear();
    MarkDirty();
}

// Nothing shown depends on key-up handlers, so the document is not marked.
VisualElement::HandlerId VisualElement::AddKeyUpHandler(KeyUpHandler handler) {
    const HandlerId id = g_nextHandler++;
    keyUpHandlers_.emplace_back(id, std::move(handler));
    return id;
}

bool VisualElement::RemoveKeyUpHandler(HandlerId id) {
    const auto before = keyUpHandlers_.size();
    std::erase_if(keyUpHandlers_, [&](const auto& h) { return h.first == id; });
    return keyUpHandlers_.size() != before;
}

bool VisualElement::SendClick() {
    // Handlers may replace the whole tree: take copies of the chain first and skip elements that are gone.
    struct Step {
        std::weak_ptr<const bool> alive;
        VisualElement* element;
        std::vector<ClickHandler> handlers;
    };
    std::vector<Step> chain;
    for (VisualElement* e = this; e; e = e->parent_) {
        Step step{e->liveness(), e, {}};
        for (const auto& h : e->clickHandlers_)
            step.handlers.push_back(h.second);
        chain.push_back(std::move(step));
    }
    bool heard = false;
    std::weak_ptr<const bool> targetAlive = liveness();
    for (auto& step : chain) {
        for (auto& handler : step.handlers) {
            // Handlers receive the original target by reference, so the click ends once it or the
            // current ancestor is gone. If a button's handler rebuilds the tree, its ancestors'
            // handlers do not run and the result is true.
            if (step.alive.expired() || targetAlive.expired()) return heard;
            heard = true;
            handler(*this);
        }
    }
    return heard;
}

void VisualElement::SendKeyUp(KeyUpEvent& event) {
    std::vector<std::pair<std::weak_ptr<const bool>, std::vector<KeyUpHandler>>> chain;
    for (VisualElement* e = this; e; e = e->parent_) {
        std::vector<KeyUpHandler> handlers;
        for (const auto& h : e->keyUpHandlers_)
            handlers.push_back(h.second);
        chain.emplace_back(e->liveness(), std::move(handlers));
    }
    for (auto& [alive, handlers] : chain) {
        for (auto& handler : handlers) {
            if (alive.expired()) return;
            handler(event);
        }
        // Checked after a whole element, so stopping the event spares the ancestors but not the
        // other handlers on the same element.
        if (event.propagationStopped) return;
    }
}

UIDocument* VisualElement::document() const {
    const VisualElement* e = this;
    while (e->parent_)
        e = e->parent_;
    return e->owner_;
}

void VisualElement::Focus() {
    if (!focusable) return;
    if (auto* doc = document()) doc->SetFocused(this);
}

bool VisualElement::IsFocused() const {
    auto* doc = document();
    return doc && doc->focusedElement() == this;
}

// May run a full layout first; a box read right after a marked change is up to date.
Rect VisualElement::layout() const {
    auto* doc = document();
    if (!doc) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan};
    }
    doc->Layout();
    return layout_;
}

void VisualElement::MarkDirty() {
    if (auto* doc = document()) doc->MarkDirty();
}

void Label::setText(std::string_view text) {
    text_ = std::string(text);
    MarkDirty();
}

// children_ owns the container; content_ only borrows it and is valid while that child stays in
// the list.
ScrollView::ScrollView(std::string elementName) : VisualElement(std::move(elementName)) {
    auto content = std::make_unique<VisualElement>("content");
    content_ = content.get();
    VisualElement::AddChild(std::move(content));
}

}  // namespace engine::ui::doc

/*
 * Blends a colour between two values and puts it on the first widget, canvas image or text found
 * on the object; Begin starts from the colour it has now.
 */
#include "engine/ui/TweenColor.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

Color TweenColor::value() const {
    // Same order as in setValue, so that the colour read belongs to the component later written.
    if (auto* w = GetComponent<Widget>()) return w->color();
    if (auto* i = GetComponent<Image>()) return i->color;
    if (auto* t = GetComponent<Text>()) return t->color;
    return Color::white;
}

void TweenColor::setValue(const Color& c) {
    if (auto* w = GetComponent<Widget>()) {
        w->setColor(c);
    } else if (auto* i = GetComponent<Image>()) {
        i->color = c;
    } else if (auto* t = GetComponent<Text>()) {
        t->color = c;
    }
}

void TweenColor::OnUpdate(float v, bool) {
    setValue(Color::LerpUnclamped(from, to, v));
}

TweenColor& TweenColor::Begin(GameObject& go, float duration, Color color) {
    auto& t = BeginTween<TweenColor>(go, duration);
    t.from = t.value();
    t.to = color;
    Launch(t);
    return t;
}

}  // namespace engine::ui

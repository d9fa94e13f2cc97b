/*
 * Turns object paths into presses on the interface. A tap goes through Resolve, which lays out the
 * interface, finds the object, checks that it can be reached and hit-tests its centre. Click,
 * Press and Drag then pass the object hit to EventSystem under one finger id, and the place of the
 * lift is hit-tested anew. Press leaves that finger down until Release, so the two share state
 * held by EventSystem. Text, Type, Submit and Dump work on the components directly, without a hit
 * test.
 */
#include "engine/ui/UiDriver.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// One id for all simulated presses, which is how Release finds what Press began.
constexpr int kFinger = EventSystem::kDriverFinger;

// target is the object the path names; hit is the one found at its centre, possibly a child, and
// is the one pressed. pixel is kept to find what lies there at the lift.
struct Tap {
    GameObject* target = nullptr;
    GameObject* hit = nullptr;
    Vector2 pixel;
};

// The screen point of a world point of the interface under `root`.
Vector2 ToScreen(Transform* root, Vector3 world) {
    // Without a root, the world xy are taken as virtual coordinates as they stand.
    if (!root) return Root::VirtualToScreen(world.xy());
    if (auto* canvas = root->gameObject().GetComponent<Canvas>()) {
        // Only the canvas position is subtracted here, while the last line maps through the root's
        // inverse transform.
        return canvas->LocalToScreen(world.xy() - root->position().xy());
    }
    return Root::VirtualToScreen(root->InverseTransformPoint(world).xy());
}

// A tap area gives its own centre; any other object uses the middle of the rectangle that UiSystem
// resolves for it, at the object's own z.
Vector2 CenterPixel(const GameObject& go) {
    if (auto* area = go.GetComponent<TapArea>()) return ToScreen(area->uiRoot(), area->worldCenter());
    const Rect r = UiSystem::WorldRectOf(go.transform());
    return ToScreen(UiSystem::FindUiRoot(go.transform()), Vector3(r.center(), go.transform().position().z));
}

// Null when nothing interactable is at the pixel; EndPress then gets a lift over no object.
GameObject* ReleaseTarget(Vector2 pixel) {
    const HitResult hit = EventSystem::HitTest(pixel);
    return hit.interactable ? hit.object : nullptr;
}

// The first check that fails gives the reason, written only if why is not null. Nothing is
// delivered here, so CanTap can share it with the calls that press.
std::optional<Tap> Resolve(std::string_view path, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<Tap> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Anchored widgets must be in place before the centre is computed and hit-tested.
    UiSystem::Layout();
    GameObject* go = UiDriver::Find(path);
    if (!go) return fail("not found");
    if (!go->activeInHierarchy()) return fail("inactive");
    auto* area = go->GetComponent<TapArea>();
    if (area && !area->enabled()) return fail("its tap area is disabled");
    if (auto* button = go->GetComponent<Button>(); button && !button->isEnabled())
        return fail("button disabled");
    if (!UiSystem::IsShown(*go)) return fail("not shown (alpha zero or clipped)");
    const Vector2 pixel = CenterPixel(*go);
    const HitResult hit = EventSystem::HitTest(pixel);
    if (!hit.object) return fail("nothing tappable at its centre");
    // A hit below the target passes, as when an icon covers the middle of its button; a hit
    // elsewhere in the hierarchy is reported with its path.
    if (!hit.object->transform().IsChildOf(go->transform())) {
        return fail("blocked by '" + UiDriver::PathOf(*hit.object) + "'");
    }
    if (!hit.interactable) return fail("not interactable");
    return Tap{go, hit.object, pixel};
}

// Leaves a line such as UiDriver.Click('Root/Menu'): inactive when the tap is refused. CanTap
// calls Resolve directly and logs nothing.
std::optional<Tap> ResolveOrLog(const char* what, std::string_view path) {
    std::string why;
    auto tap = Resolve(path, &why);
    if (!tap) Log::Info(std::string("UiDriver.") + what + "('" + std::string(path) + "'): " + why);
    return tap;
}

// The first cast that succeeds names the component, so a type listed below its base would be
// dumped under the base's name. Null, for a type not listed, keeps the component out of the
// brackets.
const char* KindOf(const Component& c) {
    // Most derived first.
#define BRIMVALE_UI_KIND(T) \
    if (dynamic_cast<const T*>(&c)) return #T;
    BRIMVALE_UI_KIND(Root)
    BRIMVALE_UI_KIND(Canvas)
    BRIMVALE_UI_KIND(Panel)
    BRIMVALE_UI_KIND(ScrollView)
    BRIMVALE_UI_KIND(CenterOnChild)
    BRIMVALE_UI_KIND(SpringPanel)
    BRIMVALE_UI_KIND(Grid)
    BRIMVALE_UI_KIND(Label)
    BRIMVALE_UI_KIND(Sprite)
    BRIMVALE_UI_KIND(Texture)
    BRIMVALE_UI_KIND(Widget)
    BRIMVALE_UI_KIND(TapArea)
    BRIMVALE_UI_KIND(Button)
    BRIMVALE_UI_KIND(EventTrigger)
    BRIMVALE_UI_KIND(InputField)
    BRIMVALE_UI_KIND(Localize)
    BRIMVALE_UI_KIND(RectTransform)
    BRIMVALE_UI_KIND(Image)
    BRIMVALE_UI_KIND(Text)
    BRIMVALE_UI_KIND(CanvasGroup)
    BRIMVALE_UI_KIND(RectMask)
    BRIMVALE_UI_KIND(TweenAlpha)
    BRIMVALE_UI_KIND(TweenPosition)
    BRIMVALE_UI_KIND(TweenScale)
    BRIMVALE_UI_KIND(TweenWidth)
    BRIMVALE_UI_KIND(TweenHeight)
    BRIMVALE_UI_KIND(TweenColor)
    BRIMVALE_UI_KIND(TweenRotation)
#undef BRIMVALE_UI_KIND
    return nullptr;
}

// Escaping line feeds keeps an object's text on its one line of the dump; escaping quotes and
// backslashes keeps the end of the text recognisable.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

// No value means that no text component is here, which differs from an empty text: Dump prints a
// pair of quotes for the latter, and UiDriver::Text returns it without looking at children. An
// input field wins over a label on the same object.
std::optional<std::string> OwnText(const GameObject& go) {
    if (auto* field = go.GetComponent<InputField>()) return field->value();
    if (auto* label = go.GetComponent<Label>()) return label->processedText();
    if (auto* text = go.GetComponent<Text>()) return text->text();
    return std::nullopt;
}

// Writes one line, then calls itself for the children one level deeper. Destroyed components and
// children are skipped; inactive children are kept.
void DumpLine(const GameObject& go, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += go.name();
    std::string kinds;
    for (const auto& c : go.components()) {
        if (!c->IsAlive()) continue;
        if (const char* k = KindOf(*c)) {
            if (!kinds.empty()) kinds.push_back(' ');
            kinds += k;
        }
    }
    if (!kinds.empty()) out += " [" + kinds + "]";
    // The object's own flag, not its state in the hierarchy: a child of an inactive parent can
    // still read active.
    out += go.activeSelf() ? " active" : " inactive";
    std::optional<Vector2> size;
    if (auto* w = go.GetComponent<Widget>()) {
        size = w->size();
    } else if (auto* r = go.GetComponent<RectTransform>()) {
        size = r->size();
    }
    if (size) out += " " + NumberFormat::ToRoundTrip(size->x) + "x" + NumberFormat::ToRoundTrip(size->y);
    if (auto text = OwnText(go)) out += " " + Quote(*text);
    out.push_back('\n');
    for (const Transform* child : go.transform().children()) {
        if (child->gameObject().IsAlive()) DumpLine(child->gameObject(), depth + 1, out);
    }
}

}  // namespace

// Splits at the first slash: for "Root/Menu/Play" it looks for a parentless object named Root and
// leaves "Menu/Play" to Transform::Find. If several roots share the name, one without the rest is
// passed over and the next is tried. An empty path, or one of slashes alone, gives null.
GameObject* UiDriver::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* go : World::Get().objects()) {
        // A root waiting for destruction is passed over, so it cannot hide a new one of the same
        // name.
        if (!go->IsAlive() || go->destroyPending() || go->transform().parent() || go->name() != head)
            continue;
        // Also reached for "Root/", where nothing follows the slash.
        if (rest.empty()) return go;
        if (Transform* t = go->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

// Collects the names from the object upwards and joins them in reverse. Where siblings or roots
// share a name, Find may lead from this path to another object.
std::string UiDriver::PathOf(const GameObject& object) {
    std::vector<const Transform*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path.push_back('/');
        path += (*it)->gameObject().name();
    }
    return path;
}

bool UiDriver::CanTap(std::string_view path, std::string* why) {
    return Resolve(path, why).has_value();
}

// After the press only the saved pixel is used, since handlers may have changed or removed the
// objects found before it.
bool UiDriver::Click(std::string_view path) {
    auto tap = ResolveOrLog("Click", path);
    if (!tap) return false;
    EventSystem::BeginPress(kFinger, tap->hit);
    // Whatever the press changed (an overlay it opened) decides where the finger lifts.
    EventSystem::EndPress(kFinger, ReleaseTarget(tap->pixel), false);
    return true;
}

bool UiDriver::Press(std::string_view path) {
    auto tap = ResolveOrLog("Press", path);
    if (!tap) return false;
    EventSystem::BeginPress(kFinger, tap->hit);
    return true;
}

// The path only says where the finger lifts. If it finds nothing, or an inactive object, the press
// still ends, over no object, and the result is true.
bool UiDriver::Release(std::string_view path) {
    if (!EventSystem::IsPressing(kFinger)) return false;
    UiSystem::Layout();
    GameObject* go = Find(path);
    GameObject* over = nullptr;
    if (go && go->activeInHierarchy()) over = ReleaseTarget(CenterPixel(*go));
    EventSystem::EndPress(kFinger, over, false);
    return true;
}

bool UiDriver::Drag(std::string_view path, Vector2 delta) {
    auto tap = ResolveOrLog("Drag", path);
    if (!tap) return false;
    EventSystem::BeginPress(kFinger, tap->hit);
    EventSystem::MovePress(kFinger, delta);
    // delta is in virtual units but the hit test takes pixels: with an adjustment of 2, a delta of
    // 100 ends 50 pixels away.
    const Vector2 end = tap->pixel + delta / Root::PixelSizeAdjustment();
    EventSystem::EndPress(kFinger, ReleaseTarget(end), false);
    return true;
}

void UiDriver::BackKey() {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
}

std::string UiDriver::Text(std::string_view path) {
    GameObject* go = Find(path);
    if (!go) return {};
    // Inside UiDriver the name Text means this method and hides the component class, which
    // OwnText, outside the class, can still name.
    if (auto own = OwnText(*go)) return *own;
    if (auto* label = go->GetComponentInChildren<Label>(true)) return label->processedText();
    return {};
}

bool UiDriver::IsShown(std::string_view path) {
    // The clip test compares world rectangles, which pending anchors may still move.
    UiSystem::Layout();
    GameObject* go = Find(path);
    return go && UiSystem::IsShown(*go);
}

// Asks only that the field be active and enabled; unlike a tap, it also reaches a field that is
// covered or transparent.
bool UiDriver::Type(std::string_view path, std::string_view text) {
    GameObject* go = Find(path);
    auto* field = go ? go->GetComponent<InputField>() : nullptr;
    if (!field || !field->isActiveAndEnabled()) return false;
    return field->Insert(text);
}

// True means that the field was found, active and submitted; it says nothing of what followed.
bool UiDriver::Submit(std::string_view path) {
    GameObject* go = Find(path);
    auto* field = go ? go->GetComponent<InputField>() : nullptr;
    if (!field || !field->isActiveAndEnabled()) return false;
    field->Submit();
    return true;
}

std::string UiDriver::Dump(const GameObject& root) {
    std::string out;
    DumpLine(root, 0, out);
    return out;
}

// An unknown path gives an empty string, while a found object gives at least one line.
std::string UiDriver::Dump(std::string_view path) {
    GameObject* go = Find(path);
    return go ? Dump(*go) : std::string();
}

}  // namespace engine::ui

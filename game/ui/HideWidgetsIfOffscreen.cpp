/*
 * Keeps a shared set of widget ids that front ends query. Start collects the widgets and marks
 * them, and OnDestroy takes the marks away, both working from the same list.
 */
#include "game/ui/HideWidgetsIfOffscreen.h"

#include <cstdint>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace {
std::unordered_set<uint64_t>& Marked() {
    static std::unordered_set<uint64_t> ids;
    return ids;
}
}  // namespace

void HideWidgetsIfOffscreen::Start() {
    _widgets.clear();
    // Collected once: a widget added or activated below later is not picked up here.
    for (auto* widget : GetComponentsInChildren<engine::ui::Widget>(false))
        _widgets.emplace_back(widget);
    HideIfOffScreen();
}

void HideWidgetsIfOffscreen::OnDestroy() {
    ShowIfOffScreen();
}

void HideWidgetsIfOffscreen::HideIfOffScreen() {
    for (const auto& ref : _widgets) {
        // Refs to widgets already gone are skipped; inserting an id twice changes nothing, so the
        // call can be repeated.
        if (const auto* widget = ref.get()) Marked().insert(widget->GetInstanceID());
    }
}

void HideWidgetsIfOffscreen::ShowIfOffScreen() {
    for (const auto& ref : _widgets) {
        if (const auto* widget = ref.get()) Marked().erase(widget->GetInstanceID());
    }
}

bool HideWidgetsIfOffscreen::IsHiddenIfOffScreen(const engine::ui::Widget& widget) {
    return Marked().count(widget.GetInstanceID()) > 0;
}

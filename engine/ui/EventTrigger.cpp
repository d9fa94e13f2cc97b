/*
 * Runs a trigger's delegate list while current() names that trigger, then restores the outer one,
 * so runs can nest.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {
namespace {
EventTrigger* g_current = nullptr;
}

EventTrigger* EventTrigger::current() {
    return g_current;
}

void EventTrigger::Run(DelegateList& list) {
    EventTrigger* outer = g_current;
    g_current = this;
    list.Execute();
    g_current = outer;
}

}  // namespace engine::ui

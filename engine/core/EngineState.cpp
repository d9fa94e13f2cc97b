#include "engine/core/EngineState.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

// Registration runs before main, in an order the linker picks; both lists are built on first use.
constinit detail::StateSlot* g_firstRegistered = nullptr;
constinit detail::StateSlot* g_lastRegistered = nullptr;

std::vector<detail::StateSlot*>& MadeList() {
    static auto* made = new std::vector<detail::StateSlot*>();  // never freed: kept states outlive main
    return *made;
}

}  // namespace

namespace detail {

bool RegisterState(StateSlot& slot) {
    if (slot.registered) return true;
    slot.registered = true;
    if (g_lastRegistered) {
        g_lastRegistered->nextRegistered = &slot;
    } else {
        g_firstRegistered = &slot;
    }
    g_lastRegistered = &slot;
    // Kept state exists for the whole process, before any thread can ask for it.
    if (slot.kept) MakeState(slot);
    return true;
}

void* MakeState(StateSlot& slot) {
    if (void* p = slot.instance.load(std::memory_order_acquire)) return p;
    if (!slot.registered) RegisterState(slot);
    if (void* p = slot.instance.load(std::memory_order_acquire)) return p;
#ifndef NDEBUG
    if (!slot.kept && !MainThread::IsMainThread()) {
        Log::Error("Engine state '" + std::string(slot.name) + "' made off the main thread");
    }
#endif
    // Made before it is listed: a state its constructor asks for is listed first, so it is destroyed after.
    void* p = slot.make();
    MadeList().push_back(&slot);
    slot.instance.store(p, std::memory_order_release);
    return p;
}

}  // namespace detail

void EngineStates::MakeAll() {
    for (auto* slot = g_firstRegistered; slot; slot = slot->nextRegistered)
        detail::MakeState(*slot);
}

void EngineStates::StopThreads() {
    for (auto* slot : MadeList()) {
        if (slot->threads) slot->release(slot->instance.load(std::memory_order_acquire));
    }
}

void EngineStates::ReleaseAll() {
    StopThreads();
    auto& made = MadeList();
    size_t i = made.size();
    while (i > 0) {
        --i;
        detail::StateSlot* slot = made[i];
        void* p = slot->instance.load(std::memory_order_acquire);
        if (slot->kept) {
            slot->release(p);
            continue;
        }
        made.erase(made.begin() + static_cast<std::ptrdiff_t>(i));
        // Still reachable while its destructor runs, as a function's static would be.
        slot->release(p);
        slot->instance.store(nullptr, std::memory_order_release);
        // Whatever the destructor made came after it: go through those too.
        if (made.size() > i) i = made.size();
    }
    // A job posted while the states went restarted the pool: no engine thread outlives the release.
    StopThreads();
}

std::vector<std::string_view> EngineStates::Made() {
    std::vector<std::string_view> names;
    for (auto* slot : MadeList())
        names.push_back(slot->name);
    return names;
}

size_t EngineStates::OwnedCount() {
    size_t n = 0;
    for (auto* slot : MadeList())
        n += slot->kept ? 0 : 1;
    return n;
}

}  // namespace engine

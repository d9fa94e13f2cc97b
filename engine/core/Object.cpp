#include "engine/core/Object.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

std::atomic<uint64_t> g_nextId{1};

void Grow(detail::ObjectTable& table) {
    const uint32_t capacity = table.capacity ? table.capacity * 2 : 1024;
    // Plain memory, never freed: handles of every engine of the process read it (see ObjectTable).
    auto* slots = static_cast<detail::ObjectSlot*>(std::malloc(capacity * sizeof(detail::ObjectSlot)));
    if (!slots) throw std::bad_alloc();
    if (table.used) std::memcpy(slots, table.slots, table.used * sizeof(detail::ObjectSlot));
    std::free(table.slots);
    table.slots = slots;
    table.capacity = capacity;
}

}  // namespace

Object::Object() : id_(g_nextId.fetch_add(1, std::memory_order_relaxed)) {
    auto& table = detail::g_objects;
    if (table.freeHead != UINT32_MAX) {
        slot_ = table.freeHead;
        table.freeHead = table.slots[slot_].nextFree;
    } else {
        if (table.used == table.capacity) Grow(table);
        slot_ = table.used++;
        table.slots[slot_].generation = 1;
    }
    detail::ObjectSlot& slot = table.slots[slot_];
    slot.object = this;
    slot.nextFree = UINT32_MAX;
    generation_ = slot.generation;
    ++table.live;
}

Object::~Object() {
    MarkDead();
}

void Object::MarkDead() {
    if (!alive_) return;
    alive_ = false;
    auto& table = detail::g_objects;
    detail::ObjectSlot& slot = table.slots[slot_];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // 0 is never a live generation
    // Last freed, first reused: the table stays as small as the most objects alive at once.
    slot.nextFree = table.freeHead;
    table.freeHead = slot_;
    --table.live;
}

namespace detail {

void EmptyRefUsed(std::string_view type) {
    const std::string message = "Ref<" + std::string(type) + "> used after its target was destroyed";
    Log::Error(message);
    throw LoggedError(message);
}

}  // namespace detail
}  // namespace engine

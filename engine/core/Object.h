#pragma once

#include <cstdint>

namespace engine {

class Object;

namespace detail {

// Every live scene object holds a slot of one table; a handle names a slot and the generation the slot had,
// and a slot's generation moves on when its object is destroyed. The table lives for the whole process and is
// never reset, so a handle kept from an earlier engine never matches an object of a later one.
struct ObjectSlot {
    Object* object;
    uint32_t generation;
    uint32_t nextFree;
};

struct ObjectTable {
    ObjectSlot* slots = nullptr;
    uint32_t used = 0;  // slots handed out at least once
    uint32_t capacity = 0;
    uint32_t freeHead = UINT32_MAX;
    uint32_t live = 0;
};

inline constinit ObjectTable g_objects{};

}  // namespace detail

// Base of everything that lives in a scene (game objects and components). Main thread only.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return alive_; }

    // Where handles find this object: its slot and the slot's generation while it lives.
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }
    // Scene objects alive now, in the whole process.
    static uint32_t LiveCount() { return detail::g_objects.live; }

  protected:
    // Handles read as empty from here on, though the memory goes later; the slot is free for reuse.
    void MarkDead();

  private:
    uint64_t id_;
    uint32_t slot_;
    uint32_t generation_;
    bool alive_ = true;
};

}  // namespace engine

/*
 * Gives each Object a registry slot and resolves handles by matching index and generation. Marking
 * an object destroyed empties its slot, but the index is freed for reuse only in the destructor,
 * so a marked object still in memory keeps its slot to itself.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle is null
    std::vector<uint32_t> freeList;
    uint32_t live = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object* ObjectHandle::Get() const {
    auto& r = Reg();
    if (index == 0 || index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

Object::Object() {
    auto& r = Reg();
    uint32_t i;
    if (!r.freeList.empty()) {
        i = r.freeList.back();
        r.freeList.pop_back();
    } else {
        i = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[i].object = this;
    handle = {i, r.slots[i].generation};
    ++r.live;
}

Object::~Object() {
    // Does nothing if already marked, so the generation rises once per object.
    MarkDestroyed();
    auto& r = Reg();
    r.freeList.push_back(handle.index);
    --r.live;
}

void Object::MarkDestroyed() {
    if (destroyed) return;
    destroyed = true;
    Slot& s = Reg().slots[handle.index];
    s.object = nullptr;
    // A handle {5, 1} stops matching once slot 5 moves to generation 2, even after a new object
    // takes it.
    ++s.generation;
}

uint32_t Object::LiveCount() {
    return Reg().live;
}

}  // namespace engine

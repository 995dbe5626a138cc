/*
 * Gives each Object a slot in a shared table and frees the slot on Retire, which the destructor
 * also calls. An id resolves only while its generation equals the slot's, so an old id reads null
 * even after the slot is reused.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> free;
};

// Never destroyed: handles may be read during static teardown.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

Object::Object() {
    Registry& r = registry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    Slot& s = r.slots[index];
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    s.object = this;
    id_ = {index, s.generation};
}

Object::~Object() { Retire(); }

void Object::Retire() {
    // The destructor also runs after an explicit Retire; freeing the slot twice would hand it to
    // two objects.
    if (retired_) return;
    retired_ = true;
    Registry& r = registry();
    Slot& s = r.slots[id_.index];
    s.object = nullptr;
    // The first object in a slot has generation 1, retiring it leaves 2, and the next one gets 3.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    r.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    Registry& r = registry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine

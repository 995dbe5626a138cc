#pragma once
// Base of everything that can be destroyed (game objects, transforms, components).
// Handles (Ref<T>) refer to objects by slot index and generation, so a handle to a
// destroyed object reads empty instead of dangling.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Looks an id up again; null once the object is gone.
    static Object* Resolve(ObjectId id);

    // Makes every handle to this object read empty now, before its memory goes (the world
    // retires torn-down objects at once and deletes them at the end of the frame).
    void Retire();
    bool retired() const { return retired_; }

private:
    ObjectId id_;
    bool retired_ = false;
};

}  // namespace engine

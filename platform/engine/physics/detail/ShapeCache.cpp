/*
 * Turns a newly built shape into a float key and looks it up, so an equal live shape is handed
 * back in its place and a shape without a key passes through unshared.
 */
#include "engine/physics/detail/ShapeCache.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine::detail {

bool ShapeCache::KeyOf(const btCollisionShape& s, Key& key) {
    // Clears slots a kind leaves unset; a sphere fills only one dimension, and leftovers would
    // make equal spheres differ.
    key.fill(0);
    key[0] = static_cast<float>(s.getShapeType());
    key[5] = s.getMargin();
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
            key[1] = h.x(), key[2] = h.y(), key[3] = h.z();
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            key[1] = static_cast<const btSphereShape&>(s).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(s);
            key[1] = c.getRadius(), key[2] = c.getHalfHeight(), key[3] = static_cast<float>(c.getUpAxis());
            return true;
        }
        default: return false;
    }
}

std::shared_ptr<btCollisionShape> ShapeCache::Share(std::unique_ptr<btCollisionShape> fresh) {
    Key key;
    if (!fresh || !KeyOf(*fresh, key)) return std::shared_ptr<btCollisionShape>(std::move(fresh));
    // A new entry and an expired one both lock to null, so either is refilled below.
    auto& slot = shapes_[key];
    if (auto existing = slot.lock()) return existing;
    std::shared_ptr<btCollisionShape> made(std::move(fresh));
    slot = made;
    // The new shape is already in its slot and survives. With 100 survivors the next sweep waits
    // for 200 entries, with 20 for 64.
    if (shapes_.size() >= sweepAt_) {  // drop entries whose shapes are gone
        std::erase_if(shapes_, [](const auto& kv) { return kv.second.expired(); });
        sweepAt_ = std::max<size_t>(64, shapes_.size() * 2);
    }
    return made;
}

size_t ShapeCache::size() const {
    size_t n = 0;
    // Expired entries linger until a sweep, so the map's own size could overcount.
    for (const auto& [key, shape] : shapes_) n += !shape.expired();
    return n;
}

}  // namespace engine::detail

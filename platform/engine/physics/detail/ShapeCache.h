#pragma once
// Colliders with equal shapes (same kind, size and margin after scaling) share one Bullet shape,
// as instances of one template do: a crowd of soldiers uses a handful of shapes, not one per
// body part. Shapes are immutable once made; the cache holds them weakly, so a shape goes away
// with its last collider.
#include <array>
#include <map>
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine::detail {

class ShapeCache {
public:
    // `fresh` or an equal shape made earlier.
    std::shared_ptr<btCollisionShape> Share(std::unique_ptr<btCollisionShape> fresh);
    // Shapes alive.
    size_t size() const;

private:
    using Key = std::array<float, 6>;  // shape type, then its dimensions and margin
    static bool KeyOf(const btCollisionShape& s, Key& key);
    std::map<Key, std::weak_ptr<btCollisionShape>> shapes_;
    size_t sweepAt_ = 64;
};

}  // namespace engine::detail

/*
 * Moves a coin in a straight line at constant speed, in local or world space, and destroys it near
 * its target if permitted.
 */
#include "progression/CoinMovementScript.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {
engine::Vec3 MoveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float dist = glm::length(d);
    // Lands exactly on the target instead of overshooting: 3 units away with a step of 5 returns
    // to.
    if (dist <= maxStep || dist == 0.0f) return to;
    return from + d / dist * maxStep;
}
}  // namespace

void CoinMovementScript::Update() {
    engine::Transform* t = transform();
    const float step = speed * engine::Time::deltaTime();
    if (isLocal) t->setLocalPosition(MoveTowards(t->localPosition(), Target, step));
    else t->setPosition(MoveTowards(t->position(), Target, step));
    // The distance is taken in world space, so allow destruction only while Target is a world
    // position.
    if (CanBeDestroyed && glm::length(t->position() - Target) < 0.2f) engine::Destroy(gameObject());
}

#pragma once
// What the bot shoots at: soldiers, armed vehicles and the boss helicopter's guns (the
// helicopter itself once both are gone), target characters, walkers, drop-trap targets and the
// drop objects several traps share.
// A target is named by its root object, the one carrying its component.
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace autoplay {

// Roots of every target that can still be killed.
std::vector<engine::GameObject*> LiveTargets(engine::World& world);
// The target root `t` belongs to (itself or its nearest parent), or null.
engine::GameObject* TargetRoot(engine::Transform* t);
bool TargetAlive(engine::GameObject* root);
// The order a player takes targets in: a trap's (or a group's) drop object first (the guards around it have not
// noticed yet: an execution scene fails on any other first kill), targets that must die last
// (CheckIfLast) at the end while their execution scene is still armed, everyone else in
// between. Lower goes first.
int TargetRank(engine::GameObject* root);
// Where to aim at a part: the middle of its collider (or its position), moved by `offset` in the
// part's own axes.
engine::Vec3 AimPosition(engine::Transform* part, const engine::Vec3& offset = engine::Vec3(0.0f));
// Offsets worth a try when the middle of a part is hidden (a pole in front of it): the middle
// first, then points towards its sides, top and bottom that still lie well inside it.
std::vector<engine::Vec3> AimOffsets(engine::Transform* part);

}  // namespace autoplay

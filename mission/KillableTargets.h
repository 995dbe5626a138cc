#pragma once
// Whether the player's fire can kill each target the kill counter waits for. A soldier dies
// through the body parts on his colliders, a car, boat or boss helicopter through colliders on
// its own object, a target character, runner, cowerer or walker through a body-tagged collider
// below it or an "NPC"-tagged one on it. A counted target with no such collider the shot's ray
// sees (off the ignore-raycast layer) can never die, and its mission never ends. On a launcher
// mission the blast reaches any collider of a vehicle.
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// The counted targets at or below `root` that nothing the player fires can kill.
std::vector<const engine::Component*> UnkillableTargets(const engine::GameObject* root, bool launcher);

// What is wrong with such a target, for the error that names it.
extern const char* const kUnkillableTarget;

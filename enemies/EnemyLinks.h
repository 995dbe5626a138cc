#pragma once
// The one place where the soldiers reach their navigation agent and the self-destruct component.
// Each call is skipped, or reads a neutral value, while its receiver is absent.
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace enemies::links {

// The navigation agent on `obj`; empty when there is none.
engine::Ref<engine::NavMeshAgent> FindAgent(engine::GameObject& obj);
bool AgentEnabled(const engine::Ref<engine::NavMeshAgent>& agent);
void SetAgentEnabled(const engine::Ref<engine::NavMeshAgent>& agent, bool on);
void SetAgentSpeed(const engine::Ref<engine::NavMeshAgent>& agent, float speed);
bool AgentHasPath(const engine::Ref<engine::NavMeshAgent>& agent);  // still walking
void SetAgentDestination(const engine::Ref<engine::NavMeshAgent>& agent, const engine::Vec3& point);

// Destroys `obj` `seconds` later through the self-destruct component DisableObj.
void SelfDestruct(engine::GameObject& obj, float seconds);

}  // namespace enemies::links

/*
 * Wraps navigation and self-destruct calls so that callers can keep a Ref, which is resolved
 * afresh on each call and may have become empty.
 */
#include "enemies/EnemyLinks.h"

#include "combat/DisableObj.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace enemies::links {

engine::Ref<engine::NavMeshAgent> FindAgent(engine::GameObject& obj) {
    return obj.GetComponent<engine::NavMeshAgent>();
}

// False means either no agent or a disabled one.
bool AgentEnabled(const engine::Ref<engine::NavMeshAgent>& agent) {
    const engine::NavMeshAgent* a = agent.get();
    return a && a->enabled();
}

void SetAgentEnabled(const engine::Ref<engine::NavMeshAgent>& agent, bool on) {
    if (engine::NavMeshAgent* a = agent.get()) a->setEnabled(on);
}

void SetAgentSpeed(const engine::Ref<engine::NavMeshAgent>& agent, float speed) {
    if (engine::NavMeshAgent* a = agent.get()) a->speed = speed;
}

bool AgentHasPath(const engine::Ref<engine::NavMeshAgent>& agent) {
    const engine::NavMeshAgent* a = agent.get();
    return a && a->hasPath();
}

void SetAgentDestination(const engine::Ref<engine::NavMeshAgent>& agent, const engine::Vec3& point) {
    engine::NavMeshAgent* a = agent.get();
    // An inactive or disabled agent drops the point without storing it, so enable the agent first
    // and set the destination afterwards.
    if (a && a->isActiveAndEnabled()) a->SetDestination(point);
}

void SelfDestruct(engine::GameObject& obj, float seconds) {
    obj.AddComponent<DisableObj>()->DestoryTime = seconds;
}

}  // namespace enemies::links

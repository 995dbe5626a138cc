#include "enemies/EnemyLinks.h"

#include "combat/DisableObj.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace enemies::links {

namespace {
constexpr float kRicochetTail = 0.1f;  // seconds kept after the ricochet clip ends
}  // namespace

engine::Ref<engine::NavMeshAgent> FindAgent(engine::GameObject& obj) {
    return obj.GetComponent<engine::NavMeshAgent>();
}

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
    if (a && a->isActiveAndEnabled()) a->SetDestination(point);
}

void PlayEnemySound(EnemySound s) {
    // The sound service (its EnemyHitSound / EnemyDeathSound lists) is not part of the game yet.
    (void)s;
}

void PlayRicochet(const engine::Ref<engine::AudioSource>& source,
                  const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
    engine::AudioSource* src = source.get();
    if (!src || clips.empty()) return;
    src->clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    src->Play();
    // Detached from its bullet it would otherwise stay for the rest of the mission, one per shot.
    if (src->clip) engine::Destroy(src->gameObject(), src->clip->length() + kRicochetTail);
}

engine::GameObject* AudioSourceObject(const engine::Ref<engine::AudioSource>& source) {
    engine::AudioSource* src = source.get();
    return src ? src->gameObject() : nullptr;
}

void SelfDestruct(engine::GameObject& obj, float seconds) {
    obj.AddComponent<DisableObj>()->DestoryTime = seconds;
}

}  // namespace enemies::links

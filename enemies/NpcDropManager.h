#pragma once
// A drop trap: a target standing under a droppable object (an air vent), optionally with a
// second target who walks over when the first is killed. Hit through NpcDropScript colliders.
#include <memory>

#include "enemies/DropObjectType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

class NpcDropManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // looked up at creation
    std::shared_ptr<const engine::AudioClip> AirVentHit;
    engine::Ref<engine::Animator> npcObj;  // bools "NpcKilled", "HitByObject"
    engine::Ref<engine::GameObject> Headnpc;
    engine::Ref<engine::Animator> dropObj;  // bool "DropObject"
    bool isAlone = true;
    bool isNpcDead = false;  // the main target is counted, or can no longer be killed by the trap
    engine::Ref<engine::Animator> npc2Obj;  // bools "NpcKilled", "Move"
    engine::Ref<engine::GameObject> Headnpc2;
    engine::Ref<engine::Transform> npc2MovePoint;
    float npc2MoveSpeed = 0;
    bool CanDie = true;
    // Latched when the second target is counted: a second hit on him counts nothing more.
    bool isNpc2Dead = false;

    void Awake() override;

    void ObjectHitIs(DropObjectType type);
    void DropedRunnerAlerted();
    void Npc2Move();
    void DeathDelay();

private:
    void CallNextNpc();
    engine::Routine Npc2Walk();
    bool npc2Walking_ = false;
};

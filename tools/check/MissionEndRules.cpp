#include "MissionEndRules.h"

#include <vector>

#include "MissionRules.h"
#include "combat/CombatTypes.h"
#include "enemies/AiBodyPart.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "enemies/CutSceneScript_Level02.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/ObjectSpawner.h"
#include "enemies/WalkerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneBuilder.h"
#include "mission/LevelStartScript.h"

namespace {

template <typename T> std::vector<T*> In(const engine::GameObject* root) {
    std::vector<T*> found;
    root->GetComponentsInChildren<T>(found, true);
    return found;
}

bool Shootable(const engine::Collider* c) {
    return c->enabled() && c->gameObject()->layer() != engine::Layers::kIgnoreRaycast;
}
bool BodyTag(const engine::GameObject* o) { return o->CompareTag("EnemyBody") || o->CompareTag("EnemyHead"); }

// A soldier dies through the body parts on his colliders (a shot, a blast or a shock).
bool SoldierCanDie(const AiScript* soldier) {
    for (auto* c : In<engine::Collider>(soldier->gameObject())) {
        const engine::GameObject* o = c->gameObject();
        if (Shootable(c) && BodyTag(o) && o->GetComponent<AiBodyPart>() && o->GetComponentInParent<AiScript>() == soldier)
            return true;
    }
    return false;
}

// A car, boat or boss helicopter takes hits on colliders of its own object: shots where they are
// tagged as a body, blasts anywhere.
bool VehicleCanDie(const engine::Component* vehicle, bool launcher) {
    std::vector<engine::Collider*> own;
    vehicle->gameObject()->GetComponents(own);
    for (auto* c : own)
        if (Shootable(c) && (launcher || BodyTag(c->gameObject()))) return true;
    return false;
}

// A target character, runner, cowerer or walker: a body-tagged collider among its own (the hit
// looks up the parents) or an "NPC"-tagged collider on its object.
template <typename T> bool CharacterCanDie(const T* target) {
    for (auto* c : In<engine::Collider>(target->gameObject())) {
        const engine::GameObject* o = c->gameObject();
        if (!Shootable(c)) continue;
        if (BodyTag(o) && o->template GetComponentInParent<T>() == target) return true;
        if (o == target->gameObject() && o->CompareTag("NPC")) return true;
    }
    return false;
}

// Every counted target among `root` that nothing the player fires can kill.
std::vector<const engine::Component*> Unkillable(const engine::GameObject* root, bool launcher) {
    std::vector<const engine::Component*> out;
    for (auto* t : In<AiScript>(root))
        if (!SoldierCanDie(t)) out.push_back(t);
    for (auto* t : In<AiCar>(root))
        if (!VehicleCanDie(t, launcher)) out.push_back(t);
    for (auto* t : In<AiBossHeli>(root))
        if (!VehicleCanDie(t, launcher)) out.push_back(t);
    for (auto* t : In<NpcBoat>(root))
        if (!VehicleCanDie(t, launcher)) out.push_back(t);
    for (auto* t : In<NpcScript>(root))
        if (!CharacterCanDie(t)) out.push_back(t);
    for (auto* t : In<NpcScaredScript>(root))
        if (!CharacterCanDie(t)) out.push_back(t);
    for (auto* t : In<WalkerScript>(root))
        if (!CharacterCanDie(t)) out.push_back(t);
    return out;
}

const char* TypeOf(const engine::Component* c) {
    return c->typeInfo() ? c->typeInfo()->name.c_str() : "target";
}

const char* kUnkillable = "nothing the player fires can kill it (no collider the shot sees, tagged \"EnemyBody\" or "
                          "\"EnemyHead\" on its body, or \"NPC\" on a character): the kill count never reaches zero";

}  // namespace

void MissionEndRules(engine::World& world, MissionCheck& mission, LevelStartScript& start) {
    engine::GameObject* root = start.gameObject();
    if (start.HasCutscene)
        for (auto* cut : In<CutSceneScript_Level02>(root))
            if (const std::string why = cut->WhyItNeverEnds(); !why.empty())
                mission.Fail(cut->gameObject(), "CutSceneScript_Level02.cutsceneCamera", why);

    const bool launcher = start.gunType == GunType::RPG;
    for (const engine::Component* t : Unkillable(root, launcher)) mission.Fail(t->gameObject(), TypeOf(t), kUnkillable);
    for (ObjectSpawner* s : In<ObjectSpawner>(root)) {
        if (!s->ObjectPrefab) continue;  // reported with the spawner's other fields
        engine::GameObject* copy = engine::SceneBuilder::BuildInstance(world, s->ObjectPrefab, root->transform());
        engine::SceneBuilder::BuildAllPending(world, copy);
        for (const engine::Component* t : Unkillable(copy, launcher))
            mission.Fail(s->gameObject(), "ObjectSpawner.ObjectPrefab",
                         "the spawned '" + s->ObjectPrefab->name + "' holds " + TypeOf(t) + " '" +
                             t->gameObject()->Path() + "': " + kUnkillable);
        world.DestroyDiscarded(copy);
    }
}

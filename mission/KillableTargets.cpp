/*
 * Finds counted targets that no shot could ever kill by inspecting components and tags; nothing is
 * fired or changed. UnkillableTargets gathers the targets type by type and puts each through one
 * of three tests, for soldiers, vehicles or characters. Each test stops at the first collider that
 * would carry a kill, and all of them require Shootable. LevelStartScript::Start runs the check
 * and reports each returned target with kUnkillableTarget as the text.
 */
#include "mission/KillableTargets.h"

#include "enemies/AiBodyPart.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/WalkerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

const char* const kUnkillableTarget =
    "nothing the player fires can kill it (no collider the shot sees, tagged \"EnemyBody\" or \"EnemyHead\" on its "
    "body, or \"NPC\" on a character): the kill count never reaches zero";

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

// A body part counts only if the AiScript found upwards from it is this soldier, so a soldier
// parented under another one lends him no colliders.
bool SoldierCanDie(const AiScript* soldier) {
    for (auto* c : In<engine::Collider>(soldier->gameObject())) {
        const engine::GameObject* o = c->gameObject();
        if (Shootable(c) && BodyTag(o) && o->GetComponent<AiBodyPart>() && o->GetComponentInParent<AiScript>() == soldier)
            return true;
    }
    return false;
}

// Looks only at colliders on the vehicle's own object, so a tagged collider on a child does not
// help. With launcher true the tag is waived and an untagged collider passes.
bool VehicleCanDie(const engine::Component* vehicle, bool launcher) {
    std::vector<engine::Collider*> own;
    vehicle->gameObject()->GetComponents(own);
    for (auto* c : own)
        if (Shootable(c) && (launcher || BodyTag(c->gameObject()))) return true;
    return false;
}

template <typename T> bool CharacterCanDie(const T* target) {
    for (auto* c : In<engine::Collider>(target->gameObject())) {
        const engine::GameObject* o = c->gameObject();
        if (!Shootable(c)) continue;
        if (BodyTag(o) && o->template GetComponentInParent<T>() == target) return true;
        // Unlike the body tags, "NPC" counts only on the character's own object; on a child it is
        // passed over.
        if (o == target->gameObject() && o->CompareTag("NPC")) return true;
    }
    return false;
}

}  // namespace

std::vector<const engine::Component*> UnkillableTargets(const engine::GameObject* root, bool launcher) {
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

#include "BotTargets.h"

#include <algorithm>
#include <iterator>
#include <typeinfo>

#include "enemies/AiBossHeli.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "enemies/LevelNineManager.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcDropDownGroupSystem.h"
#include "enemies/NpcDropManager.h"
#include "enemies/NpcDropScript.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/WalkerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace autoplay {

namespace {

bool HeliArmoured(const AiBossHeli& h) {
    const AiBossHeli_Gun* l = h.LeftGun.get();
    const AiBossHeli_Gun* r = h.RightGun.get();
    return (l && !l->IsDestroyed) || (r && !r->IsDestroyed);
}

// A drop-trap collider still worth a shot: its target is neither counted nor escaped. The drop
// object is worth one while it can still bring its target down.
bool DropTargetAlive(const NpcDropScript& s) {
    const NpcDropManager* trap = s.npcDropManager.get();
    if (!trap) return false;
    switch (s.dropObjecttype) {
        case DropObjectType::Npc1: return !trap->isNpcDead;
        case DropObjectType::Npc2: return !trap->isAlone && !trap->isNpc2Dead;
        case DropObjectType::DropObject: return !trap->isNpcDead && trap->CanDie;
    }
    return false;
}

// A shared drop object is worth a shot while one of its traps can still bring a target down.
bool GroupDropAlive(const NpcDropDownGroupSystem& g) {
    if (g.IsCalled) return false;
    for (const auto& ref : g.npcDropScripts)
        if (const NpcDropScript* s = ref.get(); s && DropTargetAlive(*s)) return true;
    return false;
}

// -1: not a target root; 0: a dead one; 1: alive.
int State(GameObject* o) {
    if (auto* ai = o->GetComponent<AiScript>()) return ai->isDead ? 0 : 1;
    if (auto* car = o->GetComponent<AiCar>()) return car->IsDead ? 0 : 1;
    if (auto* boat = o->GetComponent<NpcBoat>()) return boat->IsDestroyed ? 0 : 1;
    if (auto* gun = o->GetComponent<AiBossHeli_Gun>()) return gun->IsDestroyed ? 0 : 1;
    if (auto* heli = o->GetComponent<AiBossHeli>()) return heli->IsDead || HeliArmoured(*heli) ? 0 : 1;
    if (auto* npc = o->GetComponent<NpcScript>()) return npc->isDead ? 0 : 1;
    if (auto* scared = o->GetComponent<NpcScaredScript>()) return scared->IsDead ? 0 : 1;
    if (auto* walker = o->GetComponent<WalkerScript>()) return walker->IsDead ? 0 : 1;
    if (auto* drop = o->GetComponent<NpcDropScript>()) return DropTargetAlive(*drop) ? 1 : 0;
    if (auto* group = o->GetComponent<NpcDropDownGroupSystem>()) return GroupDropAlive(*group) ? 1 : 0;
    return -1;
}

}  // namespace

// One pass over the world's components, not one per kind of target: each is matched by its exact
// type (no target kind has subclasses) and the live ones are listed kind by kind, in the order
// the kinds are named here, each kind in the world's order.
std::vector<GameObject*> LiveTargets(World& world) {
    static const std::type_info* const kinds[] = {&typeid(AiScript),        &typeid(AiCar),           &typeid(NpcBoat),
                                                  &typeid(AiBossHeli_Gun),  &typeid(AiBossHeli),      &typeid(NpcScript),
                                                  &typeid(NpcScaredScript), &typeid(WalkerScript),    &typeid(NpcDropScript),
                                                  &typeid(NpcDropDownGroupSystem)};
    constexpr size_t kKinds = std::size(kinds);
    std::vector<GameObject*> byKind[kKinds];
    for (Component* c : world.FindObjectsOfType<Component>()) {
        const std::type_info& type = typeid(*c);
        for (size_t k = 0; k < kKinds; ++k)
            if (type == *kinds[k]) {
                if (State(c->gameObject()) == 1) byKind[k].push_back(c->gameObject());
                break;
            }
    }
    std::vector<GameObject*> out;
    for (const auto& list : byKind) out.insert(out.end(), list.begin(), list.end());
    return out;
}

GameObject* TargetRoot(Transform* t) {
    for (; t; t = t->parent())
        if (State(t->gameObject()) >= 0) return t->gameObject();
    return nullptr;
}

bool TargetAlive(GameObject* root) { return root && State(root) == 1; }

int TargetRank(GameObject* root) {
    if (auto* drop = root->GetComponent<NpcDropScript>(); drop && drop->dropObjecttype == DropObjectType::DropObject)
        return 0;
    if (root->GetComponent<NpcDropDownGroupSystem>()) return 0;
    // Last only while an execution scene can still be set off by them: once its trap was used
    // first, the briefing's order is kept and they fall like anyone else.
    if (auto* npc = root->GetComponent<NpcScript>(); npc && npc->CheckIfLast) {
        const LevelNineManager* nine = root->world().FindObjectOfType<LevelNineManager>();
        if (nine && !nine->OrderCorrect) return 2;
    }
    return 1;
}

Vec3 AimPosition(Transform* part, const Vec3& offset) {
    GameObject* o = part->gameObject();
    if (auto* box = o->GetComponent<BoxCollider>()) return part->TransformPoint(box->center() + offset);
    if (auto* ball = o->GetComponent<SphereCollider>()) return part->TransformPoint(ball->center() + offset);
    if (auto* pill = o->GetComponent<CapsuleCollider>()) return part->TransformPoint(pill->center() + offset);
    return part->TransformPoint(offset);
}

std::vector<Vec3> AimOffsets(Transform* part) {
    Vec3 half(0.0f);  // how far from the middle a point still lies well inside the part
    GameObject* o = part->gameObject();
    if (auto* box = o->GetComponent<BoxCollider>()) {
        half = box->size() * 0.3f;
    } else if (auto* ball = o->GetComponent<SphereCollider>()) {
        half = Vec3(ball->radius() * 0.5f);
    } else if (auto* pill = o->GetComponent<CapsuleCollider>()) {
        half = Vec3(pill->radius() * 0.5f);
        half[pill->direction()] = std::max(pill->radius(), pill->height() * 0.3f);
    }
    std::vector<Vec3> out{Vec3(0.0f)};
    if (half.x > 0) out.insert(out.end(), {Vec3(half.x, 0, 0), Vec3(-half.x, 0, 0)});
    if (half.y > 0) out.insert(out.end(), {Vec3(0, half.y, 0), Vec3(0, -half.y, 0)});
    return out;
}

}  // namespace autoplay

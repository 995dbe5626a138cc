/*
 * Applies one blast sphere to the objects it touches. Blast first gathers the whole list and then
 * walks it, because a hazard met on the way can set off another blast before the walk goes on. The
 * list therefore holds Ref handles, which are read again at each step. Soldiers and vehicles get
 * fixed damage, while the area's own force is used on scenery.
 */
#include "combat/Blast.h"

#include <vector>

#include "combat/CombatPeers.h"
#include "combat/ElectricShock_Script.h"
#include "combat/Explosive_script.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace combat {

namespace {

constexpr float kLethalDamage = 1000.0f;
constexpr float kBarrelForce = 1000.0f;
constexpr float kShockForce = 10.0f;

struct Reached {
    Ref<GameObject> obj;
    Ref<Collider> first;  // for the rigid body it rides on
};

// The objects the sphere reaches, each once, in the order of their first collider.
std::vector<Reached> ReachedObjects(const BlastArea& area) {
    std::vector<Reached> out;
    for (Collider* c : Physics::OverlapSphere(area.centre, area.radius)) {
        GameObject* o = c->gameObject();
        bool seen = false;
        for (const Reached& r : out) seen = seen || r.obj.get() == o;
        if (!seen) out.push_back({o, c});
    }
    return out;
}

// Only a kinematic body is thrown: it is released first, since forces do not move a kinematic one.
// A body released by an earlier blast is no longer kinematic and gets no second push.
void ThrowScenery(const BlastArea& area, GameObject& obj, Collider* first) {
    Rigidbody* rb = obj.GetComponent<Rigidbody>();
    if (!rb && first) rb = first->attachedRigidbody();
    if (!rb || !rb->isKinematic()) return;
    rb->setIsKinematic(false);
    rb->AddExplosionForce(area.force, area.centre, area.radius);
}

// The level-two scene takes over the outcome when its manager exists; only otherwise does the
// mission end, as a win under TrickyMission and a failure without it.
void HitMustNotBeHarmed(GameObject& obj) {
    if (auto* anim = obj.GetComponent<Animator>()) anim->SetBool("Dead", true);
    if (peers::StartLevelTwoScenario()) return;
    if (peers::TrickyMission()) peers::MissionComplete();
    else peers::MissionFailed();
}

}  // namespace

void ExplodeHazards(GameObject& obj) {
    if (auto* barrel = obj.GetComponent<Explosive_script>()) barrel->ExplodeObject();
    if (auto* box = obj.GetComponent<ElectricShock_Script>()) box->ElectricShockExplode();
}

void Blast(const BlastArea& area) {
    for (const Reached& r : ReachedObjects(area)) {
        GameObject* obj = r.obj.get();
        // An earlier rule (a chained blast) may have removed it already.
        if (!obj || obj->destroying()) continue;
        if (obj->CompareTag("Explosive")) ExplodeHazards(*obj);
        if (obj->CompareTag("EnemyBody") || obj->CompareTag("EnemyHead")) {
            peers::ApplyBodyPartDamage(*obj, kLethalDamage, area.electric ? kShockForce : kBarrelForce, area.electric);
            peers::BlastVehicles(*obj, kLethalDamage, !area.electric);
        }
        if (obj->CompareTag("NPC")) peers::BlastTargetCharacters(*obj);
        if (obj->CompareTag("EvnObjects")) ThrowScenery(area, *obj, r.first.get());
        if (obj->CompareTag("MissionFailed")) HitMustNotBeHarmed(*obj);
    }
}

}  // namespace combat

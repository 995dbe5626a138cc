/*
 * Reports content that would keep a mission from ending, through the Fail of that mission's
 * MissionCheck. It asks the cut scenes why they would never end, then looks for targets the
 * player's weapon cannot kill, first among the placed objects and then in a temporary copy of each
 * spawner's template. Nothing is returned.
 */
#include "MissionEndRules.h"

#include <vector>

#include "MissionRules.h"
#include "combat/CombatTypes.h"
#include "enemies/CutSceneScript_Level02.h"
#include "enemies/ObjectSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "mission/KillableTargets.h"
#include "mission/LevelStartScript.h"

namespace {

template <typename T> std::vector<T*> In(const engine::GameObject* root) {
    std::vector<T*> found;
    root->GetComponentsInChildren<T>(found, true);
    return found;
}

const char* TypeOf(const engine::Component* c) {
    return c->typeInfo() ? c->typeInfo()->name.c_str() : "target";
}

}  // namespace

void MissionEndRules(engine::World& world, MissionCheck& mission, LevelStartScript& start) {
    engine::GameObject* root = start.gameObject();
    if (start.HasCutscene)
        for (auto* cut : In<CutSceneScript_Level02>(root))
            if (const std::string why = cut->WhyItNeverEnds(); !why.empty())
                mission.Fail(cut->gameObject(), "CutSceneScript_Level02.cutsceneCamera", why);

    const bool launcher = start.gunType == GunType::RPG;
    for (const engine::Component* t : UnkillableTargets(root, launcher)) mission.Fail(t->gameObject(), TypeOf(t), kUnkillableTarget);
    // The list is taken before the first copy is built, so a spawner inside a template is not
    // visited.
    for (ObjectSpawner* s : In<ObjectSpawner>(root)) {
        if (!s->ObjectPrefab) continue;  // reported with the spawner's other fields
        engine::GameObject* copy = engine::SceneBuilder::BuildInstance(world, s->ObjectPrefab, root->transform());
        engine::SceneBuilder::BuildAllPending(world, copy);
        for (const engine::Component* t : UnkillableTargets(copy, launcher))
            mission.Fail(s->gameObject(), "ObjectSpawner.ObjectPrefab",
                         "the spawned '" + s->ObjectPrefab->name + "' holds " + TypeOf(t) + " '" +
                             t->gameObject()->Path() + "': " + kUnkillableTarget);
        // The copy hangs under the mission's root; left there, its targets would turn up in later
        // searches of that root.
        world.DestroyDiscarded(copy);
    }
}

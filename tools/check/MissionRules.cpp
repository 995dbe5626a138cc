/*
 * Tests mission content against rules tied to mission numbers, flags and kill counts, and writes
 * each breach as a line of text. A MissionCheck walks one mission's object tree, using short-lived
 * copies for what the spawners will place, and fills a MissionFacts on the way.
 * CollectControllerFacts gathers the other half from the controller scene. CampaignErrors then
 * compares the two without touching scene objects, so Rules must have run on the missions first:
 * their key objects are counted there.
 */
#include "MissionRules.h"

#include <algorithm>
#include <optional>

#include "combat/CameraPosByMission.h"
#include "combat/CombatTypes.h"
#include "combat/Explosive_script.h"
#include "combat/WaterCameraAdderScript.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "enemies/CutSceneScript_Level01.h"
#include "enemies/CutSceneScript_Level02.h"
#include "enemies/Level22Manager.h"
#include "enemies/Level23Manager.h"
#include "enemies/Level40Manager.h"
#include "enemies/LevelNineManager.h"
#include "enemies/LevelThirteenManager.h"
#include "enemies/LevelTwoManager.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcBoatManager.h"
#include "enemies/NpcDropManager.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/ObjectSpawner.h"
#include "enemies/PlayerAutoHeliManager.h"
#include "enemies/WalkerDropDownManager.h"
#include "enemies/WalkerScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/WaterSurface.h"
#include "engine/scene/SceneBuilder.h"
#include "mission/LevelStartScript.h"
#include "progression/KeyRewardsManager.h"
#include "progression/LevelBarScript.h"

namespace {

// The result is a snapshot: objects added below the root afterwards are not in it. The spawner
// loops depend on this, as they build and destroy copies under the same root while they walk their
// list.
template <typename T> std::vector<T*> In(const engine::GameObject* root) {
    std::vector<T*> found;
    root->GetComponentsInChildren<T>(found, true);
    return found;
}
template <typename T> int CountIn(const engine::GameObject* root) { return static_cast<int>(In<T>(root).size()); }

const char* GunName(GunType g) {
    switch (g) {
        case GunType::Sniper: return "Sniper";
        case GunType::Rifle: return "Rifle";
        case GunType::RPG: return "RPG";
    }
    // Reached by a value that none of the cases names, so that an error message still gets a
    // printable word.
    return "?";
}

// Weapon classes the game's rules fix: the rifle unlocks after mission 3 and the launcher after
// mission 6, whose unlock panels lead into 4 and 7; sniper try offers lead into 6 and 9; the try
// cycle offers the class of 16 and 19; 17, 22 and 23 are sniper set-pieces, 30 the launcher's
// small-blast mission and 40 the rifle chase.
std::optional<GunType> CodedGunType(int mission) {
    switch (mission) {
        case 1: case 2: case 3: case 6: case 9: case 17: case 22: case 23: return GunType::Sniper;
        case 4: case 19: case 40: return GunType::Rifle;
        case 7: case 30: return GunType::RPG;
        // No value means that the mission may use any class: mission 5, for example, passes
        // WeaponClass with whatever gun it has.
        default: return std::nullopt;
    }
}

// Missions whose "Level" wins award a key (the scheduler's table).
constexpr int kKeyMissions[] = {5, 8, 10, 25, 28, 30, 35, 38, 40};

// What the counting rules let the player kill among these objects: soldiers, cars, the boss
// helicopter, boats (placed, or as many as their lanes send), targets, runners and cowerers,
// walkers, and a trap's target (two when the trap has a second one). Spawners are counted apart.
int KillableAmong(const engine::GameObject* root) {
    // Example: three soldiers, one lane with NumberofBoats 4 and one drop trap with isAlone off
    // give 3 + 4 + 2 = 9. Rules uses this for the placed objects and Spawners for a template's
    // copy, so both sides of the total follow the same counting.
    int n = CountIn<AiScript>(root) + CountIn<AiCar>(root) + CountIn<AiBossHeli>(root) + CountIn<NpcScript>(root) +
            CountIn<NpcScaredScript>(root) + CountIn<WalkerScript>(root) + CountIn<NpcBoat>(root);
    // A negative boat count adds nothing instead of lowering the total.
    for (auto* l : In<NpcBoatManager>(root)) n += std::max(l->NumberofBoats, 0);
    for (auto* t : In<NpcDropManager>(root)) n += t->isAlone ? 1 : 2;
    return n;
}

// Counts colliders whose own object carries the tag, so a tagged object without a collider adds
// nothing, and one with two colliders adds two.
int KeyObjectsAmong(const engine::GameObject* root) {
    int n = 0;
    for (auto* c : In<engine::Collider>(root))
        if (c->gameObject()->CompareTag("Key_Reward")) ++n;
    return n;
}

// The tag alone is not enough: the tagged object must also have a collider. Stops at the first
// match.
bool HasTaggedCollider(const engine::GameObject* root, const char* tag) {
    for (auto* c : In<engine::Collider>(root))
        if (c->gameObject()->CompareTag(tag)) return true;
    return false;
}

const char* TypeName(ObjectType t) {
    switch (t) {
        case ObjectType::AiEnemy: return "AiEnemy";
        case ObjectType::Barrel: return "Barrel";
        case ObjectType::AiCar: return "AiCar";
        case ObjectType::AiHeliBoss: return "AiHeliBoss";
        case ObjectType::Key_Reward: return "Key_Reward";
    }
    return "?";
}

// Whether the template holds what its spawner's type adjusts (on the root where the spawner
// looks only there).
bool SpawnsItsType(const engine::GameObject* copy, ObjectType t) {
    switch (t) {
        // Soldiers and cars must sit on the template's root: a soldier on a child object fails
        // here, while a boss helicopter, barrel or key on a child passes.
        case ObjectType::AiEnemy: return copy->GetComponent<AiScript>() != nullptr;
        case ObjectType::AiCar: return copy->GetComponent<AiCar>() != nullptr;
        case ObjectType::AiHeliBoss: return CountIn<AiBossHeli>(copy) > 0;
        case ObjectType::Barrel: return CountIn<Explosive_script>(copy) > 0;
        case ObjectType::Key_Reward: return KeyObjectsAmong(copy) > 0;
    }
    // A type that no case names counts as a mismatch, so its spawner is reported, with "?" as the
    // type.
    return false;
}

}  // namespace

// Keeps references to the world, the start script and both message lists, so all of them must
// outlive the check. The facts known from the start script are filled in here; key objects and the
// helicopter viewpoint follow in Rules.
MissionCheck::MissionCheck(engine::World& world, std::string file, LevelStartScript& start, int number, bool reused,
                           std::vector<std::string>& errors, std::vector<std::string>& warnings)
    : world_(world), file_(std::move(file)), start_(start), root_(start.gameObject()), number_(number),
      reused_(reused), errors_(errors), warnings_(warnings) {
    facts_.label = (reused ? "reused mission " : "mission ") + std::to_string(number) + " '" + root_->name() + "'";
    // Number 0 keeps a reused mission out of the campaign rules that look for 17, 25 or 28 and out
    // of the highest mission number. Its key objects and its water flag still count.
    facts_.number = reused ? 0 : number;
    // Taken from the member, because the parameter of the same content was moved from in the
    // initializer list.
    facts_.file = file_;
    facts_.water = start.IsWaterType;
    facts_.launcher = start.gunType == GunType::RPG;
}

// Only records the error and returns, so the rules carry on and one run can report several
// breaches. The object must not be null, as its path goes into the message; a missing reference is
// therefore reported on the object that should hold it.
void MissionCheck::Fail(const engine::GameObject* at, const std::string& field, const std::string& what) {
    errors_.push_back(file_ + ": " + facts_.label + ": object '" + at->Path() + "': field '" + field + "': " + what);
}

void MissionCheck::Warn(const engine::GameObject* at, const std::string& field, const std::string& what) {
    warnings_.push_back(file_ + ": " + facts_.label + ": object '" + at->Path() + "': field '" + field + "': " + what);
}

// Runs every rule that needs no navigation mesh. A missing reference does not end the run, since
// the later rules search from the mission's root and not from the fields tested first.
void MissionCheck::Rules() {
    if (!start_.Environment) Fail(root_, "LevelStartScript.Environment", "no geometry root");
    if (!start_.PlayerPosition) Fail(root_, "LevelStartScript.PlayerPosition", "no player position");
    if (start_.CostumLightSettings && (!start_.RedSun || !start_.BlueSun || !start_.YellowSun))
        Fail(root_, "LevelStartScript.RedSun", "a lighting asset is set but one of the three lights it drives is missing");
    // The fixed weapon classes belong to places in the campaign, which a reused mission does not
    // have.
    if (!reused_) WeaponClass();
    ScenarioComponents();

    // Placed objects are counted first, and Spawners then adds its share to both numbers. The key
    // count is assigned here and only added to there, so this order must stay.
    int killable = KillableAmong(root_);
    facts_.keyObjects = KeyObjectsAmong(root_);
    Spawners(killable);
    // The match must be exact. Six placed soldiers and a spawner with three points and one soldier
    // in its template make 6 + 3 = 9, so TotalEnemies must be 9; with 10 the counter could not
    // reach zero.
    if (killable != start_.TotalEnemies)
        Fail(root_, "LevelStartScript.TotalEnemies",
             std::to_string(start_.TotalEnemies) + " kills wanted, the environment holds " + std::to_string(killable) +
                 " that count");

    // The boss alert and the water cameras follow the mission's flags, not what it holds.
    const auto spawners = In<ObjectSpawner>(root_);
    // A spawner counts by its declared type alone, without a look into its template. Spawners has
    // already reported a template that holds no boss.
    const bool boss = CountIn<AiBossHeli>(root_) > 0 ||
                      std::any_of(spawners.begin(), spawners.end(),
                                  [](ObjectSpawner* s) { return s->objectType == ObjectType::AiHeliBoss; });
    if (boss != start_.IsBossLevel)
        Fail(root_, "LevelStartScript.IsBossLevel",
             boss ? "a boss helicopter flies here but the boss alert is off"
                  : "the boss alert is on but no boss helicopter flies here");
    // This rule runs one way: boats require a water mission, but a water mission without boats
    // passes as long as it has a WaterSurface.
    const bool boats = CountIn<NpcBoatManager>(root_) + CountIn<NpcBoat>(root_) > 0;
    if (boats && !start_.IsWaterType)
        Fail(root_, "LevelStartScript.IsWaterType", "boats sail here but the mission is not a water mission");
    if (start_.IsWaterType && CountIn<engine::WaterSurface>(root_) == 0)
        Fail(root_, "LevelStartScript.IsWaterType", "a water mission without a WaterSurface");
}

void MissionCheck::WeaponClass() {
    // An empty value ends the test before it is read, so missions without a fixed class are never
    // compared.
    if (auto want = CodedGunType(number_); want && *want != start_.gunType)
        Fail(root_, "LevelStartScript.gunType",
             std::string("mission ") + std::to_string(number_) + " must be a " + GunName(*want) + " mission, not " +
                 GunName(start_.gunType));
}

// Works in two parts: the switch asks for what a mission number requires, and the loops after it
// test the fields of whatever scenario components are present, whatever the number.
void MissionCheck::ScenarioComponents() {
    // A reused mission gets 0, which matches no case below, so no component is demanded of it. The
    // field tests after the switch still apply to it.
    const int n = reused_ ? 0 : number_;
    auto need = [&](bool present, const char* component, const char* why) {
        if (!present)
            Fail(root_, component, std::string("mission ") + std::to_string(n) + " needs it: " + why);
    };
    // This search has to return both kinds of cut scene, and the casts then tell them apart. A
    // CutSceneScript_Level01 therefore satisfies mission 1 but not mission 2, which needs one that
    // is not of that class.
    auto cutScenes = In<CutSceneScript_Level02>(root_);
    const bool scene01 = std::any_of(cutScenes.begin(), cutScenes.end(),
                                     [](auto* c) { return dynamic_cast<CutSceneScript_Level01*>(c) != nullptr; });
    const bool scene02 = std::any_of(cutScenes.begin(), cutScenes.end(),
                                     [](auto* c) { return dynamic_cast<CutSceneScript_Level01*>(c) == nullptr; });
    // Only a cut scene's end starts a mission that waits for one.
    if (start_.HasCutscene && cutScenes.empty())
        Fail(root_, "LevelStartScript.HasCutscene", "set, but no cut scene plays here to end it: the mission never starts");
    if (!start_.HasCutscene && !cutScenes.empty())
        Fail(cutScenes[0]->gameObject(), "CutSceneScript_Level02",
             "a cut scene plays but LevelStartScript.HasCutscene is off: the mission starts under it");
    switch (n) {
        case 1: need(scene01, "CutSceneScript_Level01", "the opening cut scene"); break;
        case 2:
            need(scene02, "CutSceneScript_Level02", "the opening cut scene");
            need(CountIn<LevelTwoManager>(root_) > 0, "LevelTwoManager", "the hostage scene");
            break;
        case 9: {
            need(CountIn<LevelNineManager>(root_) > 0, "LevelNineManager", "the execution scene");
            need(CountIn<NpcDropManager>(root_) > 0, "NpcDropManager", "the drop trap");
            auto targets = In<NpcScript>(root_);
            // One such target is enough; the others may leave the flag off.
            need(std::any_of(targets.begin(), targets.end(), [](NpcScript* t) { return t->CheckIfLast; }),
                 "NpcScript.CheckIfLast", "a target whose early death starts the execution");
            break;
        }
        case 13: need(CountIn<LevelThirteenManager>(root_) > 0, "LevelThirteenManager", "the alert"); break;
        case 19:
            need(HasTaggedCollider(root_, "MissionFailed"), "tag",
                 "a collider tagged \"MissionFailed\" for the follow camera");
            break;
        case 22: need(CountIn<Level22Manager>(root_) > 0, "Level22Manager", "the timed reveal"); break;
        case 23: need(CountIn<Level23Manager>(root_) > 0, "Level23Manager", "the timed reveal"); break;
        case 40: need(CountIn<Level40Manager>(root_) > 0, "Level40Manager", "the car chase"); break;
        default: break;
    }
    for (auto* c : In<CameraPosByMission>(root_)) {
        // Set even when the component is in the wrong mission or has no viewpoint, because those
        // errors are reported right here. CampaignErrors then does not report mission 17 a second
        // time for lacking the component.
        facts_.heliCamera = true;
        if (n != 17) Fail(c->gameObject(), "CameraPosByMission", "acts only in mission 17");
        if (!c->HeliCameraPos_Level17) Fail(c->gameObject(), "CameraPosByMission.HeliCameraPos_Level17", "no viewpoint");
    }
    for (auto* m : In<LevelTwoManager>(root_))
        if (!m->police1 || !m->police2 || !m->hostage || !m->npc || !m->npcai)
            Fail(m->gameObject(), "LevelTwoManager", "the police, the hostage and the captor must all be set");
    for (auto* m : In<LevelNineManager>(root_))
        if (!m->npc1 || !m->npc2 || !m->hostage)
            Fail(m->gameObject(), "LevelNineManager", "both captors and the hostage must be set");
    for (auto* m : In<LevelThirteenManager>(root_))
        for (size_t i = 0; i < m->NpcScaredObjs.size(); ++i) {
            // An empty slot and an object without the script get the same error, and the index in
            // the message tells which entry to mend.
            engine::GameObject* o = m->NpcScaredObjs[i].get();
            if (!o || !o->GetComponent<NpcScaredScript>())
                Fail(m->gameObject(), "LevelThirteenManager.NpcScaredObjs[" + std::to_string(i) + "]",
                     "not a runner or cowerer (no NpcScaredScript)");
        }
    for (auto* m : In<Level22Manager>(root_))
        if (!m->ShowCarAnimator || !m->MainNpc)
            Fail(m->gameObject(), "Level22Manager", "the reveal's animator and its main target must be set");
    for (auto* m : In<Level23Manager>(root_))
        if (!m->MainNpc || !m->EnemyNpc)
            Fail(m->gameObject(), "Level23Manager", "the main target and his enemy must be set");
    for (auto* m : In<Level40Manager>(root_)) {
        if (!m->PlayerCar) Fail(m->gameObject(), "Level40Manager.PlayerCar", "no player's car");
        // KillsOnMove sets the number of stages, and the other two lists must have the same
        // length.
        const size_t stages = m->KillsOnMove.size();
        if (stages == 0) Fail(m->gameObject(), "Level40Manager.KillsOnMove", "no stages");
        if (m->EnemyCars.size() != stages || m->EnemyCarExplosive.size() != stages)
            Fail(m->gameObject(), "Level40Manager.EnemyCars",
                 std::to_string(m->EnemyCars.size()) + " enemy cars and " + std::to_string(m->EnemyCarExplosive.size()) +
                     " sets of parts for " + std::to_string(stages) + " stages");
        // Each stage is won when the enemies left fall to its entry: the entries fall, below the target.
        for (size_t i = 0; i < stages; ++i) {
            const int left = m->KillsOnMove[i];
            // Example with TotalEnemies 10: entries 7, 4, 0 pass, since each is below the one
            // before and the first is below 10. Entries 7, 7 fail at index 1, because that stage
            // would be won with no further kill.
            const int before = i == 0 ? start_.TotalEnemies : m->KillsOnMove[i - 1];
            if (left < 0 || left >= before)
                Fail(m->gameObject(), "Level40Manager.KillsOnMove[" + std::to_string(i) + "]",
                     std::to_string(left) + " enemies left cannot be reached after " + std::to_string(before));
        }
    }
    for (auto* m : In<PlayerAutoHeliManager>(root_)) {
        if (!m->myAnimator) Fail(m->gameObject(), "PlayerAutoHeliManager.myAnimator", "no helicopter animator");
        for (size_t i = 0; i < m->NumberOfEnemyPerArea.size(); ++i) {
            const int kills = m->NumberOfEnemyPerArea[i];
            // These entries count kills made, so they rise where the stages of Level40Manager
            // fall. With TotalEnemies 8, entries 3, 5, 8 pass; 3, 3 fails at index 1, and 9 fails
            // because there are not that many enemies. The first entry must be at least 1.
            const int before = i == 0 ? 0 : m->NumberOfEnemyPerArea[i - 1];
            if (kills <= before || kills > start_.TotalEnemies)
                Fail(m->gameObject(), "PlayerAutoHeliManager.NumberOfEnemyPerArea[" + std::to_string(i) + "]",
                     std::to_string(kills) + " kills cannot clear this area (after " + std::to_string(before) + ", of " +
                         std::to_string(start_.TotalEnemies) + ")");
        }
    }
    if (CountIn<WalkerDropDownManager>(root_) > 1)
        Fail(root_, "WalkerDropDownManager", "more than one walker group: only the first one created answers its walkers");
}

// Each spawner adds what one copy of its template counts, once per spawn point.
void MissionCheck::Spawners(int& killable) {
    for (ObjectSpawner* s : In<ObjectSpawner>(root_)) {
        if (!s->ObjectPrefab) {
            Fail(s->gameObject(), "ObjectSpawner.ObjectPrefab", "no template");
            continue;
        }
        // Only filled slots count. Three slots with one empty and a template of two soldiers add 2
        // * 2 = 4 kills, and the empty slot is reported by its index.
        int points = 0;
        for (size_t i = 0; i < s->ObjectSpwanPoints.size(); ++i) {
            if (s->ObjectSpwanPoints[i]) ++points;
            else Fail(s->gameObject(), "ObjectSpawner.ObjectSpwanPoints[" + std::to_string(i) + "]", "no point");
        }
        // The template is still checked after this error; with zero points it simply adds nothing
        // to the totals.
        if (points == 0) Fail(s->gameObject(), "ObjectSpawner.ObjectSpwanPoints", "no spawn points");
        // A copy built under the inactive environment wakes nothing.
        engine::GameObject* copy = engine::SceneBuilder::BuildInstance(world_, s->ObjectPrefab, root_->transform());
        engine::SceneBuilder::BuildAllPending(world_, copy);
        if (!SpawnsItsType(copy, s->objectType))
            Fail(s->gameObject(), "ObjectSpawner.ObjectType",
                 std::string(TypeName(s->objectType)) + " spawner, but its template '" + s->ObjectPrefab->name +
                     "' holds no such thing");
        // One copy stands for all points, since its position does not matter for counting. The key
        // objects go straight into the facts, while the kills go back to Rules through the
        // reference.
        killable += points * KillableAmong(copy);
        facts_.keyObjects += points * KeyObjectsAmong(copy);
        // The copy must be gone before Rules goes on, because the boss and boat tests there search
        // the same root and would take its contents for placed objects.
        world_.DestroyDiscarded(copy);
    }
}

void MissionCheck::SpawnedAgentsOnNavMesh() {
    for (ObjectSpawner* s : In<ObjectSpawner>(root_)) {
        // Already reported by Spawners, as are the empty points skipped below.
        if (!s->ObjectPrefab) continue;
        for (size_t i = 0; i < s->ObjectSpwanPoints.size(); ++i) {
            engine::Transform* point = s->ObjectSpwanPoints[i].get();
            if (!point) continue;
            // Here each point needs its own copy at its real position and rotation, because the
            // answer depends on where the agents end up.
            engine::GameObject* copy = world_.Instantiate(s->ObjectPrefab, point->position(), point->rotation());
            std::vector<engine::NavMeshAgent*> agents;
            copy->GetComponentsInChildren<engine::NavMeshAgent>(agents, true);
            bool placed = true;
            // Warp stands on the left of && so that it runs for every agent, even after one has
            // failed. A template without agents passes, and a point gets one error however many of
            // its agents are off the mesh.
            for (auto* a : agents) placed = a->Warp(a->transform()->position()) && placed;
            if (!placed)
                Fail(point->gameObject(), "ObjectSpawner.ObjectSpwanPoints[" + std::to_string(i) + "]",
                     "the spawned '" + s->ObjectPrefab->name + "' does not stand on the navigation mesh");
            world_.DestroyDiscarded(copy);
        }
    }
}

// May be called for several sets of roots with the same facts: progress bars add up, while a later
// KeyRewardsManager or WaterCameraAdderScript replaces the values of an earlier one.
void CollectControllerFacts(const std::string& file, const std::vector<engine::GameObject*>& roots,
                            ControllerFacts& facts) {
    for (auto* r : roots) {
        for (auto* k : In<KeyRewardsManager>(r)) {
            facts.seen = true;
            facts.file = file;
            facts.keysPath = k->gameObject()->Path();
            facts.sequence = static_cast<int>(k->SequnceWiseOpeninings.size());
            // Cleared so that the sum belongs to the same manager as the sequence length above.
            // Key entries of 2 and 1 with one other card between them give a sequence of 3 and 3
            // keys.
            facts.sequenceKeys = 0;
            for (const auto& e : k->SequnceWiseOpeninings)
                if (e.RewardIs == RewardType::Key) facts.sequenceKeys += std::max(e.KeyAmountToAdd, 0);
        }
        for (auto* w : In<WaterCameraAdderScript>(r)) {
            facts.seen = true;
            facts.waterPath = w->gameObject()->Path();
            // Only filled slots count, so an adder with nothing but empty slots gives 0, distinct
            // from the -1 that means no adder.
            facts.waterCameras = static_cast<int>(
                std::count_if(w->Cameras.begin(), w->Cameras.end(), [](const auto& c) { return bool(c); }));
        }
        if (CountIn<CameraPosByMission>(r) > 0) facts.heliCamera = true;
        for (auto* b : In<LevelBarScript>(r)) {
            facts.seen = true;
            facts.file = file;
            facts.bars.push_back({b->gameObject()->Path(), static_cast<int>(b->BGImages.size()),
                                  static_cast<int>(b->LevelNumbers.size())});
        }
    }
}

// Needs the facts of all missions at once. The rules before the test of controller.seen concern
// the missions themselves; those after it compare them with the controller scene.
std::vector<std::string> CampaignErrors(const std::vector<MissionFacts>& missions, const ControllerFacts& controller) {
    std::vector<std::string> errors;
    int authored = 0, keyObjects = 0;
    const MissionFacts* seventeen = nullptr;
    const MissionFacts* firstWater = nullptr;
    for (const auto& m : missions) {
        // The highest mission number, not the count of entries: reused missions carry 0 and cannot
        // raise it, though their key objects are added below.
        authored = std::max(authored, m.number);
        keyObjects += m.keyObjects;
        if (m.number == 17) seventeen = &m;
        // The first water mission is enough, as it only serves to name an example in the message.
        if (m.water && !firstWater) firstWater = &m;
    }
    // The try cycle offers the next mission's weapon after wins 15, 18, 24, 27, ...: a launcher
    // mission at 25 or 28 is the one that plays its "nothing to offer" path.
    const MissionFacts* at25 = nullptr;
    const MissionFacts* at28 = nullptr;
    for (const auto& m : missions) {
        if (m.number == 25) at25 = &m;
        if (m.number == 28) at28 = &m;
    }
    // Applies once both missions exist, so a campaign that ends before 28 gets no error. One
    // launcher mission of the two is enough; the error is put on mission 28.
    if (at25 && at28 && !at25->launcher && !at28->launcher)
        errors.push_back(at28->file + ": " + at28->label + ": field 'LevelStartScript.gunType': mission 25 or 28 must be an RPG mission "
                                       "(the try cycle's launcher turn)");
    if (seventeen && !seventeen->heliCamera && !controller.heliCamera)
        errors.push_back(seventeen->file + ": " + seventeen->label + ": field 'CameraPosByMission': mission 17 needs the helicopter viewpoint, "
                                            "in its environment or the controller scene");
    // Without a controller scene there is nothing to compare with, and its default values would
    // read as errors below.
    if (!controller.seen) return errors;
    // Catches both a missing adder (-1) and one without a filled camera slot (0).
    if (firstWater && controller.waterCameras <= 0)
        errors.push_back(controller.file + ": object '" + controller.waterPath +
                         "': field 'WaterCameraAdderScript.Cameras': " + firstWater->label +
                         " is a water mission but no camera is given the water view");
    // The bar shows the block of five missions around the current one, one marker each.
    for (const auto& b : controller.bars)
        if (b.markers != 5 || b.numbers != 5)
            errors.push_back(controller.file + ": object '" + b.path + "': field 'LevelBarScript.BGImages': " +
                             std::to_string(b.markers) + " markers and " + std::to_string(b.numbers) +
                             " numbers for a block of 5 missions");
    if (!controller.keysPath.empty()) {
        // Counts only key missions that exist so far. With 30 missions these are 5, 8, 10, 25, 28
        // and 30, so wins is 6.
        const int wins = static_cast<int>(
            std::count_if(std::begin(kKeyMissions), std::end(kKeyMissions), [&](int k) { return k <= authored; }));
        // Adds up the three sources of keys. With 6 from wins, 4 shot and 3 from cards the sum is
        // 13, so a sequence of 12 cards fails and 13 is the least that passes. Making a card give
        // more keys therefore also raises the number of cards needed.
        const int keys = wins + keyObjects + controller.sequenceKeys;
        // Keys held once every card is turned are worth nothing: the sequence must outlast them.
        if (controller.sequence < keys)
            errors.push_back(controller.file + ": object '" + controller.keysPath +
                             "': field 'KeyRewardsManager.SequnceWiseOpeninings': " + std::to_string(controller.sequence) +
                             " cards for the " + std::to_string(keys) + " keys of " + std::to_string(authored) +
                             " missions (" + std::to_string(wins) + " won, " + std::to_string(keyObjects) +
                             " shot, " + std::to_string(controller.sequenceKeys) + " from cards)");
    }
    return errors;
}

// Loads every scene and template of a content folder the way the game does and reports every
// scene-data error (file, object path, field). Exit code 0 when all of it loads.
#include <algorithm>
#include <optional>
#include <filesystem>
#include <iostream>

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/Physics.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "enemies/NpcBoatManager.h"
#include "enemies/NpcDropManager.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/ObjectSpawner.h"
#include "enemies/WalkerScript.h"
#include "mission/LevelHolder.h"
#include "shop/EconomyContentRules.h"
#include "mission/LevelStartScript.h"
#include "check/StartViewCheck.h"

namespace fs = std::filesystem;

namespace {

// Game rules the loader cannot know: a level scene must have missions to cycle through once
// the authored ones are done.
std::vector<std::string> GameRuleErrors(const std::string& file, const std::vector<engine::GameObject*>& roots) {
    std::vector<std::string> errors;
    std::vector<LevelHolder*> holders;
    for (auto* r : roots) r->GetComponentsInChildren<LevelHolder>(holders, true);
    for (LevelHolder* h : holders) {
        if (h->RandomLevelEvnOns.empty())
            errors.push_back(file + ": object '" + h->gameObject()->Path() +
                             "': field 'LevelHolder.RandomLevelEvnOns': the list of reused missions is empty");
        if (h->LevelEvnOns.empty())
            errors.push_back(file + ": object '" + h->gameObject()->Path() +
                             "': field 'LevelHolder.LevelEvnOns': no authored missions");
    }
    return errors;
}

template <typename T> int CountIn(engine::GameObject* root) {
    std::vector<T*> found;
    root->GetComponentsInChildren<T>(found, true);
    return static_cast<int>(found.size());
}

// What the counting rules let the player kill in one environment: soldiers, cars, the boss
// helicopter, boats (as many as their lanes send), targets, runners and cowerers, walkers, a
// trap's target (two when the trap has a second one), and what spawners place (one copy of the
// template per spawn point).
int KillableIn(engine::World& world, engine::GameObject* root, bool withSpawners = true) {
    int n = CountIn<AiScript>(root) + CountIn<AiCar>(root) + CountIn<AiBossHeli>(root) + CountIn<NpcScript>(root) +
            CountIn<NpcScaredScript>(root) + CountIn<WalkerScript>(root);
    std::vector<NpcBoatManager*> lanes;
    root->GetComponentsInChildren<NpcBoatManager>(lanes, true);
    for (auto* l : lanes) n += std::max(l->NumberofBoats, 0);
    std::vector<NpcDropManager*> traps;
    root->GetComponentsInChildren<NpcDropManager>(traps, true);
    for (auto* t : traps) n += t->isAlone ? 1 : 2;
    if (!withSpawners) return n;
    std::vector<ObjectSpawner*> spawners;
    root->GetComponentsInChildren<ObjectSpawner>(spawners, true);
    for (auto* sp : spawners) {
        if (!sp->ObjectPrefab) continue;
        int points = 0;
        for (const auto& p : sp->ObjectSpwanPoints) points += p ? 1 : 0;
        if (points == 0) continue;
        engine::GameObject* copy = engine::SceneBuilder::BuildInstance(world, sp->ObjectPrefab, nullptr);
        n += points * KillableIn(world, copy, false);
        world.DestroyDiscarded(copy);
    }
    return n;
}

// Spawned soldiers must stand on the navigation mesh at their points like placed ones: a copy is
// made at each point for the test and removed again.
void SpawnPointErrors(engine::World& world, engine::GameObject* root, std::vector<std::string>& errors,
                      const std::string& prefix) {
    std::vector<ObjectSpawner*> spawners;
    root->GetComponentsInChildren<ObjectSpawner>(spawners, true);
    for (auto* sp : spawners) {
        if (!sp->ObjectPrefab || !sp->gameObject()->activeInHierarchy()) continue;
        for (const auto& ref : sp->ObjectSpwanPoints) {
            engine::Transform* point = ref.get();
            if (!point) continue;
            engine::GameObject* copy = world.Instantiate(sp->ObjectPrefab, point->position(), point->rotation());
            if (!copy) continue;
            std::vector<engine::NavMeshAgent*> agents;
            copy->GetComponentsInChildren<engine::NavMeshAgent>(agents, true);
            for (auto* a : agents)
                if (!a->Warp(a->transform()->position()))
                    errors.push_back(prefix + "object '" + point->gameObject()->Path() +
                                     "': field 'ObjectSpawner.ObjectSpwanPoints': a spawned agent does not stand on the navigation mesh");
            world.DestroyDiscarded(copy);
        }
    }
}

// Weapon classes the game's rules fix: the rifle unlocks after mission 3 and the launcher after
// mission 6, whose unlock panels lead into missions 4 and 7; sniper try offers lead into 6 and 9.
std::optional<GunType> CodedGunType(int mission) {
    switch (mission) {
        case 1: case 2: case 3: case 6: case 9: return GunType::Sniper;
        case 4: return GunType::Rifle;
        case 7: return GunType::RPG;
        default: return std::nullopt;
    }
}

const char* GunName(GunType g) {
    switch (g) {
        case GunType::Sniper: return "Sniper";
        case GunType::Rifle: return "Rifle";
        case GunType::RPG: return "RPG";
    }
    return "?";
}

// Every agent of every mission must start on the navigation mesh that mission bakes: one that
// does not stays where it stands, and a soldier who never comes into view leaves the mission
// unwinnable.
std::vector<std::string> NavigationErrors(engine::World& world, const std::string& file, const std::string& scene) {
    std::vector<std::string> errors;
    auto* nav = world.GetService<engine::NavMeshService>();
    if (!nav || !world.LoadSceneNow(scene)) return errors;
    for (LevelHolder* h : world.FindObjectsOfType<LevelHolder>(true)) {
        std::vector<engine::Ref<LevelStartScript>> missions = h->LevelEvnOns;
        missions.insert(missions.end(), h->RandomLevelEvnOns.begin(), h->RandomLevelEvnOns.end());
        std::vector<LevelStartScript*> checked;
        const size_t authored = h->LevelEvnOns.size();
        for (size_t m = 0; m < missions.size(); ++m) {
            LevelStartScript* start = missions[m].get();
            if (!start) continue;  // a broken reference is the loader's error
            if (std::find(checked.begin(), checked.end(), start) != checked.end()) continue;
            checked.push_back(start);
            engine::GameObject* root = start->gameObject();
            const std::string name = root->name();
            auto fail = [&](engine::GameObject* at, const std::string& field, const std::string& what) {
                errors.push_back(file + ": mission '" + name + "': object '" + at->Path() + "': field '" + field +
                                 "': " + what);
            };
            // The whole environment, also what it builds only when it plays.
            try {
                engine::SceneBuilder::BuildAllPending(world, root);
            } catch (const std::exception& e) {
                errors.push_back(file + ": mission '" + name + "': " + e.what());
                continue;
            }
            if (m < authored) {
                const int number = static_cast<int>(m) + 1;
                if (auto want = CodedGunType(number); want && *want != start->gunType)
                    fail(root, "LevelStartScript.gunType",
                         std::string("mission ") + std::to_string(number) + " must be a " + GunName(*want) +
                             " mission, not " + GunName(start->gunType));
            }
            if (const int killable = KillableIn(world, root); killable != start->TotalEnemies)
                fail(root, "LevelStartScript.TotalEnemies",
                     std::to_string(start->TotalEnemies) + " kills wanted, the environment holds " +
                         std::to_string(killable) + " that count");
            engine::GameObject* geometry = start->Environment.get();
            std::vector<engine::NavMeshAgent*> agents;
            root->GetComponentsInChildren<engine::NavMeshAgent>(agents, true);
            std::vector<engine::Vec3> authored;
            for (auto* a : agents) authored.push_back(a->transform()->position());
            for (const auto& other : missions)
                if (other) other->gameObject()->SetActive(false);
            root->SetActive(true);
            if (geometry) geometry->SetActive(true);
            nav->Build(world);
            if (engine::Transform* pos = start->PlayerPosition.get()) {
                // The player stands on something solid, not in the air or inside it.
                engine::RaycastHit hit;
                const engine::Vec3 from = pos->position() + engine::Vec3(0, 0.5f, 0);
                if (!engine::Physics::Raycast(from, engine::Vec3(0, -1, 0), hit, 1.1f))
                    fail(pos->gameObject(), "position", "the player position is not on the ground");
            }
            for (size_t i = 0; i < agents.size(); ++i) {
                if (!agents[i]->gameObject()->activeInHierarchy()) continue;
                if (!agents[i]->Warp(authored[i]))
                    errors.push_back(file + ": mission '" + name + "': object '" + agents[i]->gameObject()->Path() +
                                     "': field 'NavMeshAgent': does not stand on the navigation mesh");
            }
            SpawnPointErrors(world, root, errors, file + ": mission '" + name + "': ");
            root->SetActive(false);
        }
    }
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: content_check CONTENT_DIR\n";
        return 2;
    }
    fs::path content = argv[1];
    app::RegisterAllTypes();
    engine::World::Config config;
    config.contentDir = content;
    engine::World world(config);
    app::Options options;
    options.headless = true;
    app::AddEngineServices(world, options);
    int checked = 0, failed = 0;

    auto check = [&](const fs::path& dir, bool scenes) {
        if (!fs::is_directory(dir)) return;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            std::string name = fs::relative(entry.path(), dir).replace_extension().generic_string();
            ++checked;
            try {
                if (scenes) {
                    auto desc = engine::SceneBuilder::ParseSceneFile(name, entry.path());
                    auto roots = engine::SceneBuilder::BuildScene(world, *desc);
                    auto errors = GameRuleErrors(entry.path().string(), roots);
                    auto economy = EconomyRuleErrors(entry.path().string(), roots);
                    errors.insert(errors.end(), economy.begin(), economy.end());
                    std::vector<LevelHolder*> holders;
                    for (auto* r : roots) r->GetComponentsInChildren<LevelHolder>(holders, true);
                    for (auto* r : roots) world.DestroyDiscarded(r);
                    roots.clear();
                    if (errors.empty() && !holders.empty())
                        errors = NavigationErrors(world, entry.path().string(), name);
                    if (errors.empty() && !holders.empty())
                        errors = StartViewErrors(world, entry.path().string(), name);
                    for (auto* r : roots) world.DestroyDiscarded(r);
                    if (!errors.empty()) {
                        ++failed;
                        for (auto& e : errors) std::cerr << "content error: " << e << "\n";
                    }
                } else {
                    auto desc = engine::Assets::Template(name);
                    auto* obj = engine::SceneBuilder::BuildInstance(world, desc, nullptr);
                    world.DestroyDiscarded(obj);
                }
            } catch (const std::exception& e) {
                ++failed;
                std::cerr << "content error: " << e.what() << "\n";
            }
            world.CollectGarbage();
        }
    };
    check(content / "scenes", true);
    check(content / "templates", false);
    std::cout << "content_check: " << checked << " files, " << failed << " with errors\n";
    return failed == 0 ? 0 : 1;
}

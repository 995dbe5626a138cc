// Loads every scene and template of a content folder the way the game does and reports every
// scene-data error (file, object path, field). Exit code 0 when all of it loads.
#include <algorithm>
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
#include "mission/LevelHolder.h"
#include "shop/EconomyContentRules.h"
#include "mission/LevelStartScript.h"
#include "check/MissionEndRules.h"
#include "check/MissionRules.h"
#include "check/GroundCheck.h"
#include "check/ModelFiles.h"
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
        // Both lists are tested independently, so one holder can give two errors. An error here
        // also keeps main from running the mission checks on the scene.
        if (h->RandomLevelEvnOns.empty())
            errors.push_back(file + ": object '" + h->gameObject()->Path() +
                             "': field 'LevelHolder.RandomLevelEvnOns': the list of reused missions is empty");
        if (h->LevelEvnOns.empty())
            errors.push_back(file + ": object '" + h->gameObject()->Path() +
                             "': field 'LevelHolder.LevelEvnOns': no authored missions");
    }
    return errors;
}

// Each mission of the level scene, built whole: its own rules (MissionRules.h), the player on the
// ground, and every agent on the navigation mesh that mission bakes: one that does not stays
// where it stands, and a soldier who never comes into view leaves the mission unwinnable.
std::vector<std::string> MissionErrors(engine::World& world, const std::string& file, const std::string& scene,
                                       std::vector<MissionFacts>& facts, std::vector<std::string>& warnings) {
    std::vector<std::string> errors;
    auto* nav = world.GetService<engine::NavMeshService>();
    if (!nav || !world.LoadSceneNow(scene)) return errors;
    for (LevelHolder* h : world.FindObjectsOfType<LevelHolder>(true)) {
        std::vector<engine::Ref<LevelStartScript>> missions = h->LevelEvnOns;
        missions.insert(missions.end(), h->RandomLevelEvnOns.begin(), h->RandomLevelEvnOns.end());
        std::vector<LevelStartScript*> checked;
        const size_t authored = h->LevelEvnOns.size();
        for (size_t m = 0; m < missions.size(); ++m) {
            const bool reused = m >= authored;
            const std::string list = reused ? "RandomLevelEvnOns" : "LevelEvnOns";
            // Positions count from 0 within their own list: with 3 authored missions, m = 4 is
            // RandomLevelEvnOns[1], and MissionCheck gets number 2 with reused set.
            const size_t index = reused ? m - authored : m;
            LevelStartScript* start = missions[m].get();
            // An empty entry is an error of the list itself, so it is reported against the holder
            // and its index, before anything reads the mission.
            if (!start) {
                errors.push_back(file + ": object '" + h->gameObject()->Path() + "': field 'LevelHolder." + list + "[" +
                                 std::to_string(index) + "]': no environment");
                continue;
            }
            // A mission that appears again is checked once, under its first place, so its errors
            // are not repeated and facts gets no second entry for it.
            if (std::find(checked.begin(), checked.end(), start) != checked.end()) continue;
            checked.push_back(start);
            engine::GameObject* root = start->gameObject();
            MissionCheck mission(world, file, *start, static_cast<int>(index) + 1, reused, errors, warnings);
            auto fail = [&](engine::GameObject* at, const std::string& field, const std::string& what) {
                mission.Fail(at, field, what);
            };
            // The whole environment, also what it builds only when it plays.
            try {
                // This comes before the rules and the search for agents, because parts that are
                // still pending have no objects to find. If building throws, the mission adds no
                // facts and the loop goes on with the next one.
                engine::SceneBuilder::BuildAllPending(world, root);
            } catch (const std::exception& e) {
                errors.push_back(file + ": " + mission.label() + ": " + e.what());
                continue;
            }
            mission.Rules();
            MissionEndRules(world, mission, *start);
            engine::GameObject* geometry = start->Environment.get();
            std::vector<engine::NavMeshAgent*> agents;
            root->GetComponentsInChildren<engine::NavMeshAgent>(agents, true);
            std::vector<engine::Vec3> placed;
            // The positions are noted before anything is switched on or baked, so Warp below is
            // asked about the authored spot whatever activation does to the transform. placed[i]
            // belongs to agents[i].
            for (auto* a : agents) placed.push_back(a->transform()->position());
            // Roots of the other missions must be off before the bake, or their ground could carry
            // this mission's agents.
            for (const auto& other : missions)
                if (other) other->gameObject()->SetActive(false);
            root->SetActive(true);
            // Held-back geometry is switched on before Build so that the bake sees the level as it
            // is when played.
            if (geometry) geometry->SetActive(true);
            nav->Build(world);
            for (const std::string& why : nav->leftOut()) errors.push_back(file + ": " + mission.label() + ": " + why);
            if (engine::Transform* pos = start->PlayerPosition.get()) {
                // The player stands on something solid, not in the air or inside it.
                engine::RaycastHit hit;
                // Starting half a metre up lets the ray meet ground level with the position
                // itself. With a length of 1.1 it ends 0.6 below: a player at height 2 is tested
                // from 2.5 down to 1.4.
                const engine::Vec3 from = pos->position() + engine::Vec3(0, 0.5f, 0);
                if (!engine::Physics::Raycast(from, engine::Vec3(0, -1, 0), hit, 1.1f))
                    fail(pos->gameObject(), "position", "the player position is not on the ground");
            }
            for (size_t i = 0; i < agents.size(); ++i) {
                // Agents under an inactive parent are not tested; skipping by index keeps the two
                // lists paired.
                if (!agents[i]->gameObject()->activeInHierarchy()) continue;
                if (!agents[i]->Warp(placed[i]))
                        fail(agents[i]->gameObject(), "NavMeshAgent", "does not stand on the navigation mesh");
            }
            // This has to run while the root is active and the mesh baked for this mission is
            // still the current one; the next mission's Build comes after it.
            mission.SpawnedAgentsOnNavMesh();
            root->SetActive(false);
            // The facts are gathered across missions for CampaignErrors, which main calls after
            // all scenes are read.
            facts.push_back(mission.facts());
        }
    }
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: content_check CONTENT_DIR\n"
        "Loads every scene and template of CONTENT_DIR as the game does, proves the missions'\n"
        "rules and prints every error (file, object path, field). Exit 0 when all of it loads,\n"
        "1 when something does not, 2 when CONTENT_DIR is not a content folder.\n"
        "  e.g. build/release/tools/content_check content\n";
    const std::string first = argc > 1 ? argv[1] : "";
    // Help is tested before the argument count, so asking for it exits with 0 while wrong usage
    // exits with 2.
    if (first == "--help" || first == "-h") {
        std::cout << usage;
        return 0;
    }
    // A leading dash is taken for an unknown option, so a folder named that way has to be given as
    // ./-name.
    if (argc != 2 || first.empty() || first.front() == '-') {
        std::cerr << usage;
        return 2;
    }
    fs::path content = first;
    std::error_code ec;
    // The error_code overloads report a path that cannot be examined as false instead of throwing,
    // so it ends in the message and exit code 2.
    if (!fs::is_directory(content, ec)) {
        std::cerr << "content_check: " << content.string() << ": " << (fs::exists(content, ec) ? "not a folder" : "no such folder")
                  << "\n";
        return 2;
    }
    // Either folder is enough; check returns at once for the one that is not there.
    if (!fs::is_directory(content / "scenes", ec) && !fs::is_directory(content / "templates", ec)) {
        std::cerr << "content_check: " << content.string()
                  << ": not a content folder (no scenes/ or templates/ in it; the game's is content/)\n";
        return 2;
    }
    app::RegisterAllTypes();
    engine::World::Config config;
    config.contentDir = content;
    engine::World world(config);
    app::Options options;
    options.headless = true;
    app::AddEngineServices(world, options);
    int checked = 0, failed = 0;
    std::vector<MissionFacts> missions;
    ControllerFacts controller;
    std::vector<std::string> warnings;

    auto check = [&](const fs::path& dir, bool scenes) {
        if (!fs::is_directory(dir)) return;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            // The name is the path below dir without its extension, with forward slashes on every
            // platform: scenes/a/b.json becomes "a/b".
            std::string name = fs::relative(entry.path(), dir).replace_extension().generic_string();
            // Counted before parsing, so a file that throws is still in the total.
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
                    const bool levels = !holders.empty();
                    // The pointers are dropped before the objects they point to are destroyed;
                    // only the flag is needed from here on.
                    holders.clear();
                    // Controller facts come from scenes without a LevelHolder; they are read while
                    // the objects still exist.
                    if (!levels) CollectControllerFacts(entry.path().string(), roots, controller);
                    // This first copy goes away before MissionErrors loads the scene by name, so
                    // the mission checks do not meet its objects as well.
                    for (auto* r : roots) world.DestroyDiscarded(r);
                    roots.clear();
                    // The mission checks run only on a level scene that passed the simple rules.
                    // errors is empty here, so the assignment below loses nothing.
                    if (errors.empty() && levels) {
                        errors = MissionErrors(world, entry.path().string(), name, missions, warnings);
                        auto view = StartViewErrors(world, entry.path().string(), name);
                        errors.insert(errors.end(), view.begin(), view.end());
                        auto ground = GroundErrors(world, entry.path().string(), name);
                        errors.insert(errors.end(), ground.begin(), ground.end());
                    }
                    // A file counts as one failure however many errors it has: three errors print
                    // three lines and add 1.
                    if (!errors.empty()) {
                        ++failed;
                        for (auto& e : errors) std::cerr << "content error: " << e << "\n";
                    }
                } else {
                    // Templates have no rules of their own here: building one without an exception
                    // is the whole test.
                    auto desc = engine::Assets::Template(name);
                    auto* obj = engine::SceneBuilder::BuildInstance(world, desc, nullptr);
                    world.DestroyDiscarded(obj);
                }
            } catch (const std::exception& e) {
                ++failed;
                std::cerr << "content error: " << e.what() << "\n";
            }
            // Placed after the try block so that it also follows a file that failed, before the
            // next one is built.
            world.CollectGarbage();
        }
    };
    // The scenes fill missions and controller, so this call has to come before CampaignErrors; the
    // templates add nothing to either.
    check(content / "scenes", true);
    check(content / "templates", false);
    // These rules compare missions with each other and with the controller, so they belong to no
    // single file and together count as one failure.
    if (auto campaign = CampaignErrors(missions, controller); !campaign.empty()) {
        ++failed;
        for (auto& e : campaign) std::cerr << "content error: " << e << "\n";
    }
    // Each model error adds one failure, while checked counts only .json files.
    for (auto& e : ModelFileErrors(content)) {
        ++failed;
        std::cerr << "content error: " << e << "\n";
    }
    // Warnings are printed but leave failed alone, so they do not change the exit code.
    for (auto& w : warnings) std::cerr << "content warning: " << w << "\n";
    std::cout << "content_check: " << checked << " files, " << failed << " with errors\n";
    return failed == 0 ? 0 : 1;
}

// Loads every scene and template of a content folder the way the game does and reports every
// scene-data error (file, object path, field). Exit code 0 when all of it loads.
#include <filesystem>
#include <iostream>

#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBuilder.h"
#include "mission/LevelHolder.h"
#include "shop/EconomyContentRules.h"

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

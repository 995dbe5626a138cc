// Content that leaves a mission unable to end is found when that mission plays, and it stops the
// run like a scene that fails to load (exit 3 headless, the error screen in the window) instead
// of leaving the player in a level that never starts or can never be won. Each case is one real
// content file, broken one way, laid over the game's content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    const char* file;  // under the content folder
    std::function<void(nlohmann::json&)> breakIt;
    int savedLevel;  // the mission played is this + 1
    std::vector<std::string> mustContain;
};

// The object named `name` anywhere in a scene or template file.
nlohmann::json* Named(nlohmann::json& j, const std::string& name) {
    if (j.is_object() && j.value("name", "") == name) return &j;
    if (j.is_object() || j.is_array())
        for (auto& e : j)
            if (nlohmann::json* found = Named(e, name)) return found;
    return nullptr;
}

TEST(MissionEndError, ContentThatKeepsAMissionFromEndingStopsTheRun) {
    const Case cases[] = {
        {"environment_missing", "templates/envs/Env10_Rooftops.json",
         [](nlohmann::json& j) { j["components"][0].erase("Environment"); }, 9,
         {"Env10_Rooftops.json", "object 'Env10_Rooftops'", "field 'LevelStartScript.Environment'", "no geometry root"}},
        {"last_target_unkillable", "templates/envs/Env10_Rooftops.json",
         [](nlohmann::json& j) {
             // The last soldier's body parts tagged as scenery: no shot reaches him.
             nlohmann::json& o = (*Named(j, "Soldier 9"))["overrides"];
             for (const char* part : {"Model/Legs", "Model/Torso", "Model/Head"}) o[part]["tag"] = "Untagged";
         },
         9, {"Env10_Rooftops.json", "object 'Env10_Rooftops/Geometry/Enemies/Soldier 9'", "field 'AiScript'",
             "nothing the player fires can kill it"}},
        {"cut_scene_state_without_clip", "anim/controllers/cutscene_level01.json",
         [](nlohmann::json& j) { j["states"][0].erase("clip"); }, 0,
         {"Mission1Opening.json", "field 'CutSceneScript_Level02.cutsceneCamera'", "cutscene_level01",
          "the opening never ends"}},
        {"held_back_part_broken", "anim/controllers/scenario_motorcade.json",
         [](nlohmann::json& j) { j["states"][0]["clip"] = "Arrive"; }, 21,
         {"cannot build the held-back children", "Env22_Hotel.json", "object 'Env22_Hotel/Geometry/Reveal/Motorcade'",
          "field 'Animator.controller'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = testing_support::MakeTempDir("app-mission-end");
        const fs::path overlay = dir / "content";
        nlohmann::json j = nlohmann::json::parse(std::ifstream(fs::path(SNIPER_CONTENT_DIR) / c.file));
        c.breakIt(j);
        fs::create_directories((overlay / c.file).parent_path());
        std::ofstream(overlay / c.file) << j.dump(1);
        {
            engine::Log::SetCapture(true);
            engine::Log::ClearCaptured();
            app::Options options;
            options.headless = true;
            options.dataDir = dir;
            options.contentDir = SNIPER_CONTENT_DIR;
            options.seconds = 300;  // a mission that went on would run this long
            auto world = app::CreateGame(options);
            auto roots = engine::Assets::SearchPath();
            roots.insert(roots.begin(), overlay);
            engine::Assets::SetSearchPath(roots);
            engine::Assets::ClearCache();
            engine::Prefs::SetInt("Level", c.savedLevel);
            ASSERT_TRUE(world->LoadSceneNow("Splash"));  // the facade that shows cut scenes starts there
            autoplay::AutoplayBot bot(1);
            EXPECT_EQ(app::RunHeadless(*world, options, [&] { bot.Drive(*world); }), app::kContentErrorExit);
            EXPECT_LT(world->time().unscaledTime, 60.0) << "stopped when the mission started";
            const std::string& error = world->sceneManager().fatalError();
            for (const std::string& needle : c.mustContain) EXPECT_NE(error.find(needle), std::string::npos) << needle << " in " << error;
        }
        fs::remove_all(dir);
    }
}

}  // namespace

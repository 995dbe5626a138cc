// A scene the game cannot go on without: the headless run stops with the content error's exit
// code instead of running on with nothing to play.
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Game {
    std::filesystem::path dir = testing_support::MakeTempDir("app-content-error");
    app::Options options;
    std::unique_ptr<engine::World> world;
    Game() {
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        options.headless = true;
        options.dataDir = dir;
        options.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(options);
    }
    ~Game() {
        world.reset();
        std::filesystem::remove_all(dir);
    }
};

TEST(ContentError, AFailedSceneLoadDuringARunStopsItWithTheError) {
    Game g;
    g.options.seconds = 600;  // without the error the run would go on for ten minutes
    ASSERT_TRUE(g.world->LoadSceneNow("Controller"));
    g.world->LoadScene("no_such_scene");
    EXPECT_EQ(app::RunHeadless(*g.world, g.options), app::kContentErrorExit);
    EXPECT_LT(g.world->time().unscaledTime, 1.0);
    EXPECT_NE(g.world->sceneManager().fatalError().find("scenes/no_such_scene.json"), std::string::npos);
    EXPECT_TRUE(engine::Log::CapturedContains("stopping: the game cannot go on"));
}

// Loads that would never lead on are errors too, naming the file.
TEST(ContentError, ASplashWithoutItsSplashIsAnError) {
    Game g;
    const auto content = g.dir / "content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Splash.json") << R"({"objects": [{"name": "SplashCanvas"}]})";
    auto roots = engine::Assets::SearchPath();
    roots.insert(roots.begin(), content);
    engine::Assets::SetSearchPath(roots);
    EXPECT_FALSE(g.world->LoadSceneNow("Splash"));
    const std::string& error = g.world->sceneManager().fatalError();
    EXPECT_NE(error.find((content / "scenes" / "Splash.json").string()), std::string::npos) << error;
    EXPECT_NE(error.find("no Splash component"), std::string::npos) << error;
}

}  // namespace

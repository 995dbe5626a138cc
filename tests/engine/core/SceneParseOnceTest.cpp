// Every mission reloads the level scene: its file is parsed once per world, and a new world
// reads it again.
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

TEST(SceneParsing, OncePerWorldAndAfreshInTheNext) {
    const auto dir = testing_support::MakeTempDir("scene-parse");
    std::filesystem::create_directories(dir / "scenes");
    auto write = [&](const char* name) {
        std::ofstream(dir / "scenes" / "Probe.json") << R"({"objects": [{"name": ")" << name << R"("}]})";
    };
    World::Config config;
    config.contentDir = dir;
    config.dataDir = dir / "data";
    write("First");
    {
        World w(config);
        ASSERT_TRUE(w.LoadSceneNow("Probe"));
        write("Second");
        ASSERT_TRUE(w.LoadSceneNow("Probe"));
        EXPECT_NE(GameObject::Find("First"), nullptr);  // the scene as this world first read it
        EXPECT_EQ(GameObject::Find("Second"), nullptr);
    }
    {
        World w(config);
        ASSERT_TRUE(w.LoadSceneNow("Probe"));
        EXPECT_NE(GameObject::Find("Second"), nullptr);
    }
    std::filesystem::remove_all(dir);
}

#pragma once
// The game as the campaign tests start it: headless, on the real content, saving into `dir`,
// with the save of a player who has just won the mission before `mission` and the level scene
// loaded (mission 0: a fresh install at the splash).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"

namespace e2e {

inline std::unique_ptr<engine::World> StartCampaignGame(const std::filesystem::path& dir, int mission,
                                                        uint64_t seed = 1) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    o.seed = seed;
    auto world = app::CreateGame(o);
    if (mission > 0) {
        engine::Prefs::SetInt("Level", mission - 1);
        EXPECT_TRUE(world->LoadSceneNow("All_Evns"));
    } else {
        EXPECT_TRUE(world->LoadSceneNow("Splash"));
    }
    return world;
}

}  // namespace e2e

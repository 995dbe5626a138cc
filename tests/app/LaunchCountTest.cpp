// One launch of the app counts once, whichever scene it starts in.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/store/Prefs.h"

// Plays two launches in a row on one data folder for each starting scene, so the second launch
// reads the counters the first one stored.
TEST(Launch, CountsOnceFromTheSplashOrTheLevelScene) {
    for (const char* scene : {"Splash", "All_Evns"}) {
        SCOPED_TRACE(scene);
        auto dir = testing_support::MakeTempDir("launch");
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        for (int launch = 1; launch <= 2; ++launch) {
            auto game = app::CreateGame(o);
            ASSERT_TRUE(game->LoadSceneNow(scene));
            for (int i = 0; i < 120; ++i) game->Frame(1.0f / 60.0f);
            EXPECT_EQ(engine::Prefs::GetInt("UserCounter"), launch);
            // This value trails the launch number by one: 0 after the first launch, 1 after the
            // second.
            EXPECT_EQ(engine::Prefs::GetInt("_#GAME_ON_VALUE_"), launch - 1);
        }
        std::filesystem::remove_all(dir);
    }
}

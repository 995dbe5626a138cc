// End to end: the bot plays the real content from a fresh install, through the touch controls.
#include <gtest/gtest.h>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/store/Prefs.h"
#include "progression/MissionCompleteScript.h"

namespace {

// Runs the real game headless in a temporary data folder, with the bot driving it one sixtieth of
// a second at a time until it is done or a limit of unscaled time runs out. Mission reports gather
// through the bot's callback, and the tests compare them with the stored level and cash while the
// world still exists. The seeded test runs the same loop itself, because it starts from the splash
// and sets its own seed.
struct GameRun {
    std::filesystem::path dir = testing_support::MakeTempDir("e2e");
    app::Options options;
    std::unique_ptr<engine::World> world;
    std::vector<autoplay::MissionReport> reports;
    // Stays -1 if no victory screen with a reward was ever seen, so the check for a positive pay
    // fails.
    float paidOnVictoryScreen = -1;
    int cashOnVictoryScreen = -1;

    GameRun() {
        options.headless = true;
        options.dataDir = dir;
        options.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(options);
    }
    ~GameRun() {
        // Members are destroyed only after this body, so without the reset the world would outlive
        // its data folder.
        world.reset();
        std::filesystem::remove_all(dir);
    }

    void Play(int missions, double maxSeconds) {
        // A failed assertion here leaves only Play; the caller goes on and stops at its own check
        // of the report count.
        ASSERT_TRUE(world->LoadSceneNow("All_Evns"));
        autoplay::AutoplayBot bot(missions);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        while (!bot.done() && world->time().unscaledTime < maxSeconds) {
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
            // What the balance reads while the victory screen is up: its own pay and the meter's.
            if (auto* v = world->FindObjectOfType<MissionCompleteScript>(); v && v->TotalReward > 0) {
                // Overwritten on each frame that passes the test, so the values of the last such
                // frame remain.
                paidOnVictoryScreen = v->TotalReward;
                cashOnVictoryScreen = engine::Prefs::GetInt("Cash");
            }
        }
    }
};

}  // namespace

TEST(EndToEnd, BotWinsTheFirstMissionAndTheStoreHoldsItsResult) {
    GameRun run;
    run.Play(1, 900);
    ASSERT_EQ(run.reports.size(), 1u);
    const auto& r = run.reports[0];
    EXPECT_EQ(r.mission, 1);
    EXPECT_EQ(r.weapon, "Sniper");
    EXPECT_TRUE(r.win) << r.Line();
    // Level holds the number of the last mission won, so mission 1 leaves 1.
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 1);
    EXPECT_GT(run.paidOnVictoryScreen, 0);
    EXPECT_GE(run.cashOnVictoryScreen, static_cast<int>(run.paidOnVictoryScreen));
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), run.cashOnVictoryScreen);  // a fresh install starts at 0
    EXPECT_EQ(r.cash, engine::Prefs::GetInt("Cash"));
}

TEST(EndToEnd, BotWinsEachOfTheFiveAuthoredMissionsInTurn) {
    GameRun run;
    run.Play(5, 5000);
    // Stops the test before the loop could index past a short list.
    ASSERT_EQ(run.reports.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run.reports[i].mission, i + 1);
        EXPECT_TRUE(run.reports[i].win) << run.reports[i].Line();
    }
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 5);
}

// From the splash, as `sniper --headless --autoplay --missions 5 --seed N` plays: every authored
// mission is won on every seed.
class EverySeed : public ::testing::TestWithParam<int> {};

TEST_P(EverySeed, BotWinsTheFiveAuthoredMissionsFromTheSplash) {
    auto dir = testing_support::MakeTempDir("e2e-seed");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    o.seed = static_cast<uint64_t>(GetParam());
    std::vector<autoplay::MissionReport> reports;
    {
        auto world = app::CreateGame(o);
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        autoplay::AutoplayBot bot(5);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        while (!bot.done() && world->time().unscaledTime < 5000) {
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
        }
    }
    ASSERT_EQ(reports.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(reports[i].mission, i + 1) << reports[i].Line();
        EXPECT_TRUE(reports[i].win) << reports[i].Line();
    }
    std::filesystem::remove_all(dir);
}

// The end of Range is exclusive: seeds 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds1To20, EverySeed, ::testing::Range(1, 21));

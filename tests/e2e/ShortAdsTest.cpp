// Full-screen ads that open and close within a frame or two (a profile's adDuration of 0, an idle
// timer of 1e-45) must not leave mission 1 stuck: the bot still wins it.
#include <gtest/gtest.h>

#include <fstream>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"

namespace {

// Plays mission 1 from the Splash scene once per table row, where a row pairs the text of a JSON
// profile with a seed. The text goes into a file in a fresh folder and reaches the game through
// Options::sdkProfile. The bot then drives frame by frame until it is done or the time limit
// passes, so a stuck mission shows up as an empty report list.
struct ShortAdCase {
    const char* name;
    const char* profile;
    uint64_t seed;
};

class ShortAds : public ::testing::TestWithParam<ShortAdCase> {};

TEST_P(ShortAds, MissionOneStillEnds) {
    const ShortAdCase& c = GetParam();
    const auto dir = testing_support::MakeTempDir("e2e-short-ads");
    // The temporary stream closes at the end of this statement, so the profile is complete on disk
    // before CreateGame runs.
    std::ofstream(dir / "profile.json") << c.profile;
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    o.sdkProfile = dir / "profile.json";
    o.seed = c.seed;
    std::vector<autoplay::MissionReport> reports;
    {
        // The inner scope ends the bot and the game before their data folder is removed; reports
        // is declared outside because the checks below still need it.
        auto game = app::CreateGame(o);
        ASSERT_TRUE(game->LoadSceneNow("Splash"));
        autoplay::AutoplayBot bot(1);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        while (!bot.done() && game->time().unscaledTime < 300) {
            bot.Drive(*game);
            game->Frame(1.0f / 60.0f);
        }
    }
    std::filesystem::remove_all(dir);
    ASSERT_EQ(reports.size(), 1u) << c.name << ": mission 1 never ended";
    EXPECT_TRUE(reports[0].win) << reports[0].Line();
}

// As a float, 1e-45 rounds to the smallest denormal, about 1.4e-45, so it is still above zero and
// differs from the zero cases.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ShortAds,
    ::testing::Values(
        ShortAdCase{"zero_duration_1", R"({"overlays": {"adDuration": 0}})", 1},
        ShortAdCase{"zero_duration_2", R"({"overlays": {"adDuration": 0}})", 2},
        ShortAdCase{"tenth_second_3", R"({"overlays": {"adDuration": 0.1}})", 3},
        ShortAdCase{"idle_timer_denormal",
                    R"({"gameanalytics": {"remoteConfigs": {"AdTime": "30", "NoActiveAd": "1e-45", "AdType": "1",
                        "DirectInGame": "0", "TrickyMission": "0", "AdOnNextButton": "1"}}})",
                    3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

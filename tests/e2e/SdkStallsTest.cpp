// From the splash with an SDK that once stalled the game (a consent form that never loads, a
// huge GameAnalytics attempt count, a full-screen ad that never closes, a null remote ad order):
// every step times out with a log line, the menu comes up and the bot wins mission 1.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "AutoplayBot.h"
#include "LongRun.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"

namespace {

struct StallCase {
    const char* profile;  // name in tests/fixtures/sdk/stalls.json
    const char* logged;   // the line that says what was cut off
};

class SdkStalls : public ::testing::TestWithParam<StallCase> {};

TEST_P(SdkStalls, TheMenuComesUpAndMissionOneIsWon) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const StallCase& c = GetParam();
    std::ifstream in(std::string(SNIPER_FIXTURES_DIR) + "/sdk/stalls.json");
    const nlohmann::json all = nlohmann::json::parse(in);
    const auto dir = testing_support::MakeTempDir("e2e-sdk-stalls");
    std::ofstream(dir / "profile.json") << all.at(c.profile).dump();
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    o.sdkProfile = dir / "profile.json";
    o.seed = 7;
    std::vector<autoplay::MissionReport> reports;
    bool logged = false;  // looked for as it goes: the capture keeps only the latest lines
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    {
        auto game = app::CreateGame(o);
        ASSERT_TRUE(game->LoadSceneNow("Splash"));
        autoplay::AutoplayBot bot(1);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        // Frames held under an ad count too: a bound on them as well as on the game's clock.
        for (long frame = 0; !bot.done() && game->time().unscaledTime < 300 && frame < 60L * 900; ++frame) {
            bot.Drive(*game);
            game->Frame(1.0f / 60.0f);
            if (!logged && frame % 30 == 0) logged = engine::Log::CapturedContains(c.logged);
        }
    }
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(logged) << c.profile << ": no line says what was cut off";
    ASSERT_EQ(reports.size(), 1u) << c.profile << ": mission 1 never ended";
    EXPECT_TRUE(reports[0].win) << reports[0].Line();
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, SdkStalls,
    ::testing::Values(StallCase{"sdk-consent-load-never", "the consent form load did not answer within 10 s"},
                      StallCase{"sdk-gafetch-huge", "'GAFetchTime' 2147483647 is more than 30 attempts"},
                      StallCase{"sdk-ad-never-closes", "without closing; taking it off the screen"},
                      StallCase{"adorder-null", "'AdsRequesrOrder' is not a JSON object"}),
    [](const auto& info) {
        std::string n = info.param.profile;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace

// End to end through the mediation layer: from the splash, the bot plays and takes the victory
// meter's rewarded video; the analytics log tells the story.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/store/Prefs.h"

namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

TEST(EndToEnd, FromTheSplashTheBotWinsAndWatchesTheMetersVideo) {
    auto dir = testing_support::MakeTempDir("e2e-splash");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    std::vector<autoplay::MissionReport> reports;
    int cashBeforeVideo = -1;
    {
        auto game = app::CreateGame(o);
        engine::World& world = *game;
        ASSERT_TRUE(world.LoadSceneNow("Splash"));
        // Mission 1's meter pays without a video; mission 2's asks for one.
        autoplay::AutoplayBot bot(2);
        bot.preferRewardedVideo = true;
        bot.onMission = [&](const autoplay::MissionReport& r) {
            reports.push_back(r);
            if (r.mission == 1) cashBeforeVideo = engine::Prefs::GetInt("Cash");
        };
        while (!bot.done() && world.time().unscaledTime < 1500) {
            bot.Drive(world);
            world.Frame(1.0f / 60.0f);
        }
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].win) << reports[0].Line();
    EXPECT_TRUE(reports[1].win) << reports[1].Line();

    auto events = ReadLines(dir / "analytics.jsonl");
    auto indexOf = [&](const std::string& name, int level, size_t from = 0) -> long {
        for (size_t i = from; i < events.size(); ++i) {
            if (events[i]["service"] != "appmetrica" || events[i]["event"] != name) continue;
            if (level < 0 || events[i]["params"].value("level", -1) == level) return static_cast<long>(i);
        }
        return -1;
    };
    long start2 = indexOf("level_start", 2);
    long finish2 = indexOf("level_finish", 2);
    long video = start2 >= 0 ? indexOf("rewarded_video", -1, static_cast<size_t>(start2)) : -1;
    ASSERT_GE(start2, 0);
    ASSERT_GE(finish2, 0);
    ASSERT_GE(video, 0) << "no rewarded_video after mission 2 started";
    // The level is finished at the victory; the meter's video comes on the victory screen after it.
    EXPECT_LT(start2, finish2);
    EXPECT_LT(finish2, video);
    EXPECT_EQ(events[static_cast<size_t>(finish2)]["params"]["result"], "win");
    // The video was watched to the end, so the meter paid on top of the victory screen.
    EXPECT_GT(reports[1].cash, cashBeforeVideo + 45);
    std::filesystem::remove_all(dir);
}

// End to end: what the player would have heard, read back from <data-dir>/sound-events.jsonl.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/store/Prefs.h"
#include "frontend/SoundManagerScript.h"

namespace {

// Lets the bot play headless from the splash, then reads the sound record line by line as JSON and
// checks its "play" events. One test counts plays by clip and source over two missions; the other
// stores a music setting of 0 in a first launch and looks at the listener value in a second. The
// record is read only after PlayFromSplash has returned and its game is gone.
std::vector<nlohmann::json> Plays(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // A blank or half-written line makes parse throw, which fails the test instead of being
        // skipped.
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "play") out.push_back(std::move(j));
    }
    return out;
}

// Plays `missions` missions from the splash, as `sniper --headless --autoplay` does.
std::vector<autoplay::MissionReport> PlayFromSplash(const std::filesystem::path& dir, int missions) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    std::vector<autoplay::MissionReport> reports;
    auto game = app::CreateGame(o);
    engine::World& world = *game;
    // EXPECT rather than ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_TRUE(world.LoadSceneNow("Splash"));
    autoplay::AutoplayBot bot(missions);
    // The callback holds a reference to reports, which is declared before the game and the bot and
    // so outlives both.
    bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
    SoundManagerScript* service = SoundManagerScript::I.get();  // the splash's
    EXPECT_NE(service, nullptr);
    // Running into the time limit is not reported here; callers notice it by the number of
    // reports.
    while (!bot.done() && world.time().unscaledTime < 1200) {
        bot.Drive(world);
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(SoundManagerScript::I.get(), service);  // every level scene's copy stood down
    }
    EXPECT_EQ(world.FindObjectsOfType<SoundManagerScript>().size(), 1u);
    return reports;
}

}  // namespace

TEST(EndToEnd, TheSoundRecordShowsMusicShotsHitsDeathsAndClicks) {
    auto dir = testing_support::MakeTempDir("e2e-sound");
    const auto reports = PlayFromSplash(dir, 2);
    ASSERT_EQ(reports.size(), 2u);
    // A multiset keeps duplicates, so the counts below are numbers of plays and not of distinct
    // clips.
    std::multiset<std::string> heard;  // clip @ source
    double lastT = -1;
    for (const auto& p : Plays(dir / "sound-events.jsonl")) {
        heard.insert(p["clip"].get<std::string>() + " @ " + p["source"].get<std::string>());
        // Plays in the same frame may share a time, hence not strictly greater; the start value of
        // -1 lets a first event at 0 pass.
        EXPECT_GE(p["t"].get<double>(), lastT);  // in game-time order
        lastT = p["t"].get<double>();
        EXPECT_EQ(p["listener"], 1.0);
    }
    auto count = [&](const std::string& prefix) {
        int n = 0;
        // rfind with position 0 matches only at the start, so "sfx_enemy_hit_" takes in every
        // variant from every source; each match adds 1.
        for (const auto& h : heard) n += h.rfind(prefix, 0) == 0;
        return n;
    };
    EXPECT_GE(count("music_gameplay @ SoundManager/Music"), 2);  // each mission
    EXPECT_EQ(count("music_victory @ SoundManager/Music"), 2);
    // A lower bound: with 3 and 4 kills at least 7 shots must be heard, and misses only add more.
    EXPECT_GE(count("sfx_sniper_shot @ Player/Look/GunAudio"), reports[0].kills + reports[1].kills);
    EXPECT_GE(count("sfx_enemy_hit_"), 1);
    EXPECT_GE(count("sfx_enemy_death_"), 1);
    EXPECT_GE(count("sfx_click @ SoundManager/Buttons"), 2);  // start, victory buttons
    std::filesystem::remove_all(dir);
}

// Muted plays are still recorded, so silence is judged by a listener value of 0 on each one, not
// by an empty record.
TEST(EndToEnd, WithMusicSwitchedOffALaunchPlaysNothingAudible) {
    auto dir = testing_support::MakeTempDir("e2e-mute");
    {
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        auto game = app::CreateGame(o);  // the first launch writes "Music" 1
        // Has to come after CreateGame, whose first-launch default would otherwise replace it; the
        // second launch finds the value through the same folder.
        engine::Prefs::SetInt("Music", 0);
    }
    // Keeps anything the first launch logged, before the switch was off, out of the check.
    std::filesystem::remove(dir / "sound-events.jsonl");
    const auto reports = PlayFromSplash(dir, 1);
    ASSERT_EQ(reports.size(), 1u);
    const auto plays = Plays(dir / "sound-events.jsonl");
    // Without this an empty record would pass the loop below unchecked.
    ASSERT_FALSE(plays.empty());
    for (const auto& p : plays) EXPECT_EQ(p["listener"], 0.0) << p.dump();
    std::filesystem::remove_all(dir);
}

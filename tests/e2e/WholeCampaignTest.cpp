// End to end over the whole campaign: from a fresh install the bot, at a player's pace, plays
// every authored mission and then each reused one once, in order, and wins them all. Between
// missions it meets the key cards where the economy puts them, and the store ends at the number
// of missions won. One ctest entry per seed, so the seeds run side by side.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "AutoplayBot.h"
#include "CampaignGame.h"
#include "LongRun.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mission/LevelHolder.h"
#include "progression/KeyRewardsManager.h"

namespace {

// The finished campaign: 40 authored missions and 5 reused ones.
constexpr int kAuthored = 40;
constexpr int kReused = 5;

// Wins that earn a key, and the wins after which the bot (which shoots no key objects) holds
// the three keys that open the cards.
const std::set<int> kKeyWins = {5, 8, 10, 25, 28, 30, 35, 38, 40};
const std::set<int> kCardScreens = {10, 30, 40};

struct AfterMission {
    autoplay::MissionReport report;
    bool cardScreen = false;  // shown between this mission's end and the next one's start
    int keysHeld = 0;
    int cardsTurned = 0;
};

struct Campaign {
    std::vector<AfterMission> missions;
    int authored = 0, reused = 0;
    int levelAtEnd = -1;
};

Campaign Play(int seed) {
    const auto dir = testing_support::MakeTempDir("e2e-whole-campaign");
    Campaign c;
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    {
        auto world = e2e::StartCampaignGame(dir, 0, static_cast<uint64_t>(seed));
        // A lost mission is played again, as a player would; the run goes on to the last win.
        autoplay::AutoplayBot bot(2 * (kAuthored + kReused), autoplay::BotPace::Player());
        int wins = 0;
        bool cards = false;
        bot.onMission = [&](const autoplay::MissionReport& r) {
            AfterMission a;
            a.report = r;
            a.cardScreen = cards;
            a.keysHeld = engine::Prefs::GetInt(KeyRewardsManager::NumberOfKeys_Have);
            a.cardsTurned = engine::Prefs::GetInt(KeyRewardsManager::NumberOfKeys_Used);
            c.missions.push_back(a);
            wins += r.win ? 1 : 0;
            cards = false;
            std::cout << "seed=" << seed << " " << r.Line() << std::endl;
        };
        auto wanted = [&] { return c.authored > 0 ? c.authored + c.reused : kAuthored + kReused; };
        while (!bot.done() && wins < wanted() &&
               world->time().unscaledTime < 600.0 * (kAuthored + kReused)) {
            if (LevelHolder* h = LevelHolder::instance.get(); h && c.authored == 0) {
                c.authored = static_cast<int>(h->LevelEvnOns.size());
                c.reused = static_cast<int>(h->RandomLevelEvnOns.size());
            }
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
            if (KeyRewardsManager* k = KeyRewardsManager::instance.get();
                k && k->RewardShowCaseBase && k->RewardShowCaseBase->activeInHierarchy())
                cards = true;
        }
        c.levelAtEnd = engine::Prefs::GetInt("Level");
    }
    std::filesystem::remove_all(dir);
    return c;
}

class WholeCampaign : public ::testing::TestWithParam<int> {};

TEST_P(WholeCampaign, BotWinsEveryMissionInOrderFromAFreshInstall) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const Campaign c = Play(GetParam());
    EXPECT_EQ(c.authored, kAuthored);
    EXPECT_EQ(c.reused, kReused);
    const int total = c.authored + c.reused;
    ASSERT_GT(c.authored, 0);
    std::map<int, const AfterMission*> won;
    for (const AfterMission& a : c.missions) {
        EXPECT_TRUE(a.report.win) << "lost on the way: " << a.report.Line();
        if (a.report.win) won[a.report.mission] = &a;
    }
    int held = 0;
    for (int n = 1; n <= total; ++n) {
        auto it = won.find(n);
        if (it == won.end()) {
            ADD_FAILURE() << "mission " << n << " was never won";
            break;
        }
        const AfterMission& a = *it->second;
        SCOPED_TRACE(a.report.Line());
        if (n > c.authored) continue;
        // The keys: one per key win, all spent on the cards when they reach three.
        if (kKeyWins.count(n)) ++held;
        const bool cards = kCardScreens.count(n) > 0;
        EXPECT_EQ(a.cardScreen, cards) << "card screen after mission " << n;
        if (cards) {
            EXPECT_EQ(a.keysHeld, 0) << "every key spent on the cards after mission " << n;
            held = 0;
        } else {
            EXPECT_EQ(a.keysHeld, held) << "keys held after mission " << n;
        }
    }
    if (c.authored >= 40 && won.count(40)) {
        // Three cards after each screen, and one more for each key card turned among them.
        EXPECT_GE(won[40]->cardsTurned, 9);
    }
    EXPECT_EQ(c.levelAtEnd, total);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeCampaign, ::testing::Values(1, 2, 3));

}  // namespace

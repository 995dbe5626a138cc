// End to end: twelve missions from a fresh install, with keys, key cards, unlock panels, the
// automatic shop of mission 8, and a bot that buys a skin when its cash allows.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mission/GameSceneData_Script.h"
#include "progression/KeyRewardsManager.h"
#include "shop/ShopHandler.h"

using engine::Prefs::GetInt;

namespace {

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

// What the store and the screens went through, frame by frame.
struct Watch {
    std::map<int, int> keysOnVictoryScreen;  // mission won -> keys held when its screen shows
    std::vector<int> cardScreenAfter;        // mission won when the card screen opened
    std::vector<int> rifleUnlockAfter, launcherUnlockAfter;
    std::vector<int> shopOpenedAtStartOf;    // missions whose menu came up with the shop open
    struct Card { int used, cash, keys, sniper3, sniperEquipped; };
    std::vector<Card> cards;                 // store after each card turned

    bool wasShop = false, wasVictory = false, wasCards = false, wasRifle = false, wasLauncher = false;
    engine::Ref<GameSceneData_Script> lastController;  // reads empty once its scene is gone
    int framesInScene = 0, used = 0;
    std::uint64_t lastFrame = 0;  // frames held under an ad run no game: not counted

    void Frame() {
        GameSceneData_Script* c = GameSceneData_Script::instance.get();
        if (!c) return;
        if (lastController.get() != c) {
            lastController = c;
            framesInScene = 0;
        }
        if (engine::Time::frameCount() == lastFrame) return;
        lastFrame = engine::Time::frameCount();
        ++framesInScene;
        const int won = c->Level - 1;  // after a victory the controller counts the next mission
        // Opened within the first frames of a scene, before a tap could: opened by the game.
        ShopHandler* shop = ShopHandler::instance.get();
        const bool shopOn = shop && Shown(shop->ShopScreen);
        if (shopOn && !wasShop && framesInScene <= 10) shopOpenedAtStartOf.push_back(c->Level);
        wasShop = shopOn;
        const bool victory = Shown(c->VictoryScreen);
        if (victory && !wasVictory) keysOnVictoryScreen[won] = GetInt("NumberOfKeys_Have");
        wasVictory = victory;
        KeyRewardsManager* keys = c->keyRewardsManager.get();
        const bool cardsOn = keys && Shown(keys->RewardShowCaseBase);
        if (cardsOn && !wasCards) cardScreenAfter.push_back(won);
        wasCards = cardsOn;
        const bool rifle = Shown(c->RifleUnlockPopUp), launcher = Shown(c->BazukaUnlockPopUp);
        if (rifle && !wasRifle) rifleUnlockAfter.push_back(won);
        if (launcher && !wasLauncher) launcherUnlockAfter.push_back(won);
        wasRifle = rifle, wasLauncher = launcher;
        if (const int u = GetInt("NumberOfKeys_Used"); u != used) {
            used = u;
            cards.push_back({u, GetInt("Cash"), GetInt("NumberOfKeys_Have"), GetInt("$SniperIndexVal_3"),
                             GetInt("$SniperVal")});
        }
    }
};

}  // namespace

TEST(EndToEnd, TwelveMissionsEarnKeysOpenCardsAndUnlockWeapons) {
    auto dir = testing_support::MakeTempDir("e2e-economy");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    std::vector<autoplay::MissionReport> reports;
    Watch watch;
    int bought = 0, usedAtEnd = -1, shopOpenedKey = -1;
    {
        auto game = app::CreateGame(o);
        engine::World& world = *game;
        ASSERT_TRUE(world.LoadSceneNow("Splash"));
        autoplay::AutoplayBot bot(12);
        bot.buySkins = true;
        bot.skipLostMissions = true;
        bot.missionTimeLimit = 300;
        bot.onMission = [&](const autoplay::MissionReport& r) {
            reports.push_back(r);
            std::printf("%s\n", r.Line().c_str());
        };
        while (!bot.done() && world.time().unscaledTime < 12000) {
            bot.Drive(world);
            world.Frame(1.0f / 60.0f);
            watch.Frame();
        }
        bought = bot.skinsBought;
        usedAtEnd = GetInt("NumberOfKeys_Used");
        shopOpenedKey = GetInt("ShopIsBeingOpened");
    }
    ASSERT_EQ(reports.size(), 12u);
    // Rockets do no damage until the hazard receivers are in the game: launcher missions are
    // lost and skipped by video, which keeps the mission numbers of the schedule.
    for (const auto& r : reports)
        if (r.weapon != "RPG") {
            EXPECT_TRUE(r.win) << r.Line();
        }

    // One key after wins 5, 8 and 10; none before.
    EXPECT_EQ(watch.keysOnVictoryScreen[4], 0);
    EXPECT_EQ(watch.keysOnVictoryScreen[5], 1);
    EXPECT_EQ(watch.keysOnVictoryScreen[6], 1);
    EXPECT_EQ(watch.keysOnVictoryScreen[8], 2);
    EXPECT_EQ(watch.keysOnVictoryScreen[10], 3);
    // The third key opens the cards after win 10; three keys and the key entry turn four cards,
    // in sequence order: 500 cash, sniper skin 3, one more key, 750 cash.
    EXPECT_EQ(watch.cardScreenAfter, std::vector<int>{10});
    ASSERT_EQ(watch.cards.size(), 4u);
    EXPECT_EQ(watch.cards[0].used, 1);
    EXPECT_EQ(watch.cards[1].sniper3, 1);
    EXPECT_EQ(watch.cards[1].sniperEquipped, 3);
    EXPECT_EQ(watch.cards[1].cash, watch.cards[0].cash);
    EXPECT_EQ(watch.cards[2].keys, watch.cards[1].keys);  // one spent, one given
    EXPECT_EQ(watch.cards[3].cash - watch.cards[2].cash, 750);
    EXPECT_EQ(watch.cards[3].keys, 0);
    EXPECT_EQ(usedAtEnd, 4);
    // The weapon unlock panels after wins 3 and 6; the automatic shop once, in mission 8.
    EXPECT_EQ(watch.rifleUnlockAfter, std::vector<int>{3});
    EXPECT_EQ(watch.launcherUnlockAfter, std::vector<int>{6});
    EXPECT_EQ(watch.shopOpenedAtStartOf, std::vector<int>{8});
    EXPECT_EQ(shopOpenedKey, 1);
    // The bot spent cash on skins.
    EXPECT_GE(bought, 1);
    std::filesystem::remove_all(dir);
}

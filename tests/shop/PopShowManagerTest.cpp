// The pop-up scheduler on the real controller: which pop-up a won level brings, key awards, the
// game-start keep offer.
#include "EconomyWorld.h"

#include "engine/anim/AnimationClip.h"
#include "mission/LevelHolder.h"
#include "mission/LevelStartScript.h"
#include "mission/SavedProgress.h"

namespace economytest {
namespace {

// One row is a won level with the store around it, followed by what must open. The last two
// members have defaults, so rows that don't concern the try cycle or a launcher can leave them
// out.
struct GameEndCase {
    const char* name;
    int won;              // the level just won
    int keys;             // keys held
    int rateUs;           // "RateUs"
    int tryCount;         // PopShowManager::TryRewardCount
    int cardsUsed;        // "NumberOfKeys_Used"
    PopTypes expected;
    bool takesOver;       // CallOnGameEnd's answer
    const char* panel;    // unlock panel shown, or null
    int tryCountAfter = -1;  // the try cycle's position after the call; -1: not checked
    bool nextIsLauncher = false;  // the next mission is made a launcher mission, whatever the content says
};

// Several rules can match one win, and the rows pin which goes first: at level 3 the rifle unlock
// beats three held keys. Unlock panels take over while CurrentPopIs stays None, so they are told
// apart by their path. The try cycle runs character, sniper, rifle and wraps from 2 to 0. When the
// next mission uses a launcher nothing is offered, yet the position still moves on.
const GameEndCase kGameEnd[] = {
    {"level4_nothing", 4, 0, 0, 0, 0, PopTypes::None, false, nullptr},
    {"level2_character_try", 2, 0, 0, 0, 0, PopTypes::TryChracterOnReward, true, nullptr},
    {"level5_sniper_try", 5, 1, 0, 0, 0, PopTypes::TrySniperOnReward, true, nullptr},
    {"level8_sniper_try", 8, 2, 0, 0, 0, PopTypes::TrySniperOnReward, true, nullptr},
    {"level3_rifle_unlock_before_keys", 3, 3, 0, 0, 0, PopTypes::None, true, "ResultCanvas/RifleUnlockPopUp"},
    {"level6_launcher_unlock", 6, 0, 0, 0, 0, PopTypes::None, true, "ResultCanvas/BazukaUnlockPopUp"},
    {"level10_three_keys_cards", 10, 3, 0, 0, 0, PopTypes::KeysRewards, true, nullptr},
    {"level7_keys_open_cards_anywhere", 7, 4, 0, 0, 0, PopTypes::KeysRewards, true, nullptr},
    // Mend: a used-up sequence does not raise a card screen that would show nothing.
    {"level10_cards_used_up", 10, 3, 0, 0, 13, PopTypes::None, false, nullptr},
    {"level13_rate_us", 13, 0, 0, 0, 0, PopTypes::RateUs, true, nullptr},
    {"level13_rated_nothing", 13, 0, 1, 0, 0, PopTypes::None, false, nullptr},
    {"level17_rated_nothing", 17, 0, 1, 0, 0, PopTypes::None, false, nullptr},
    {"level12_cycle_character", 12, 0, 0, 0, 0, PopTypes::TryChracterOnReward, true, nullptr, 1},
    {"level15_cycle_next_sniper", 15, 0, 0, 1, 0, PopTypes::TrySniperOnReward, true, nullptr, 2},
    {"level18_cycle_next_rifle", 18, 0, 0, 2, 0, PopTypes::TryRifleOnReward, true, nullptr, 0},
    {"level18_cycle_next_launcher_nothing", 18, 0, 0, 2, 0, PopTypes::None, false, nullptr, 0, true},
    {"level11_not_a_multiple_of_three", 11, 0, 0, 1, 0, PopTypes::None, false, nullptr},
};

class GameEnd : public EconomyTest, public ::testing::WithParamInterface<GameEndCase> {};

TEST_P(GameEnd, OpensThePopUpOfTheLevelJustWon) {
    const GameEndCase& c = GetParam();
    // The saved level is the one just won, so the next mission's weapon is the real one.
    Set(SavedProgress::Level, c.won);
    // Loaded before the remaining inputs are set, because the launch and the load write first-run
    // values for several of these keys.
    LoadLevel();
    if (c.nextIsLauncher) {
        LevelHolder* holder = LevelHolder::instance.get();
        // LevelEvnOns is indexed from zero, so index `won` is the mission after the one won: after
        // level 18, entry 18 is mission 19. The size check keeps a shorter mission list from being
        // read past its end.
        ASSERT_TRUE(holder && c.won < static_cast<int>(holder->LevelEvnOns.size()) && holder->LevelEvnOns[c.won]);
        holder->LevelEvnOns[c.won]->gunType = GunType::RPG;
    }
    Set(SavedProgress::NumberOfKeys_Have, c.keys);
    Set(SavedProgress::NumberOfKeys_Used, c.cardsUsed);
    Set(SavedProgress::RateUs, c.rateUs);
    // This is a static that outlives the scene. The fixture zeroes it on each launch, so one row's
    // position does not carry over to the next.
    PopShowManager::TryRewardCount = c.tryCount;
    EXPECT_EQ(Pops()->CallOnGameEnd(c.won + 1), c.takesOver);
    EXPECT_EQ(Pops()->CurrentPopIs, c.expected);
    if (c.panel) {
        EXPECT_TRUE(Shown(c.panel));
    }
    const std::pair<PopTypes, const char*> screens[] = {{PopTypes::KeysRewards, "PopUps/CardScreen"},
                                                        {PopTypes::RateUs, "ResultCanvas/RateUsPopUp"},
                                                        {PopTypes::TryChracterOnReward, "PopUps/CharacterReward"}};
    // Checks both ways: the expected screen is up and the others in the list are hidden.
    for (auto [type, path] : screens) EXPECT_EQ(Shown(path), c.expected == type) << path;
    // The three weapon tries share one screen, so the path alone cannot tell them apart; the
    // CurrentPopIs check above does.
    const bool weaponTry = c.expected == PopTypes::TrySniperOnReward || c.expected == PopTypes::TryRifleOnReward ||
                           c.expected == PopTypes::TryBazukaOnReward;
    EXPECT_EQ(Shown("PopUps/WeaponReward"), weaponTry);
    if (c.tryCountAfter >= 0) {
        EXPECT_EQ(PopShowManager::TryRewardCount, c.tryCountAfter);
    }
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, GameEnd, ::testing::ValuesIn(kGameEnd),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyTest, ASecondNextPressWhileCardsAreOpenIsRefusedAndGoesOn) {
    Set(SavedProgress::Level, 10);
    LoadLevel();
    Set(SavedProgress::NumberOfKeys_Have, 3);
    ASSERT_TRUE(Pops()->CallOnGameEnd(11));
    // The first call has already opened the cards. The repeat answers false, the same answer as
    // for a win without a pop-up, and leaves the open screen in place.
    EXPECT_FALSE(Pops()->CallOnGameEnd(11));
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::KeysRewards);
}

TEST_F(EconomyTest, KeysAreAwardedAfterTheScheduledWinsWithTheCounterAnimation) {
    LoadLevel();
    // Taken from the loaded content, so the waits below follow the clip if its length changes.
    const float clip = Keys()->KeyRewardCounterBaseInAnim->length;
    // ShouldAddKey returns how long the counter animation will play, and 0 when no key is due.
    // These levels are off the schedule, so the stored count must not move either.
    for (int advanced : {1, 2, 5, 7, 8, 10, 12, 25, 42}) EXPECT_EQ(Pops()->ShouldAddKey(advanced), 0.0f) << advanced;
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 0);
    // First key: the overlay with slot 0 animated.
    EXPECT_FLOAT_EQ(Pops()->ShouldAddKey(6), clip);
    EXPECT_TRUE(Shown("PopUps/KeyCounter"));
    EXPECT_TRUE(Shown("PopUps/KeyCounter/Key0"));
    EXPECT_FALSE(Shown("PopUps/KeyCounter/Key1"));
    // The extra 0.2 seconds lets the overlay close after its clip has ended.
    Seconds(clip + 0.2f);
    EXPECT_FALSE(Shown("PopUps/KeyCounter"));
    Pops()->ShouldAddKey(9);
    Pops()->ShouldAddKey(11);  // third: slots 0 and 1 shown, slot 2 animated
    EXPECT_TRUE(Shown("PopUps/KeyCounter/Key2"));
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 3);
    EXPECT_TRUE(Keys()->CheckShowKeysPanal());
    Seconds(clip + 0.2f);
    // Six more scheduled wins add to the three keys held, giving 9. The return value is not
    // checked, just that the overlay stays hidden while the count grows.
    for (int advanced : {26, 29, 31, 36, 39, 41}) Pops()->ShouldAddKey(advanced);  // held 3 or more: silent
    EXPECT_FALSE(Shown("PopUps/KeyCounter"));
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 9);
}

TEST_F(EconomyTest, TheKeepOfferOpensOnceAtGameStart) {
    // The offer is switched off for the load, and any pop-up the load opened is ended, so the one
    // seen below comes from the explicit call.
    Set(SavedProgress::KeepRewardActive, 0);
    LoadLevel();
    Pops()->OnEndPopUp();
    Set(SavedProgress::KeepRewardActive, 1);
    Pops()->CallOnGameStart(1);
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::TryKeepReward);
    EXPECT_TRUE(Shown("PopUps/KeepReward"));
    // Opening the offer clears its flag straight away, which is why the second CallOnGameStart
    // finds nothing to show.
    EXPECT_EQ(Get(SavedProgress::KeepRewardActive), 0);
    Pops()->OnEndPopUp();
    EXPECT_FALSE(Shown("PopUps/KeepReward"));
    Pops()->CallOnGameStart(1);
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::None);
}

TEST_F(EconomyTest, RateUsEndsOnTheNextMissionAndRemembersTheAnswer) {
    Set(SavedProgress::Level, 13);
    LoadLevel();
    ASSERT_TRUE(Pops()->CallOnGameEnd(14));
    ASSERT_TRUE(Click("ResultCanvas/RateUsPopUp/RateButton"));
    EXPECT_EQ(Get(SavedProgress::RateUs), 1);
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::None);
    // The flag is static and would survive the reload, so it has to be down before the next
    // mission's scene starts.
    EXPECT_FALSE(PopShowManager::CanSwitchScenePopUp);
    // Answering the pop-up must itself request the reload; the test does nothing else to move on.
    FollowReload();
}

}  // namespace
}  // namespace economytest

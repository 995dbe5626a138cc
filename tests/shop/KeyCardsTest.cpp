// The key-card screen on the real content: sequence order, gun and key entries, the way out.
#include "EconomyWorld.h"

#include <climits>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mission/SavedProgress.h"
#include "progression/KeyRewardBtnData.h"

namespace economytest {
namespace {

class KeyCards : public EconomyTest {
protected:
    // The level is loaded first because the manager lives in its scene. The key count goes both to
    // the store and to the manager's own field so the two agree before the cards are dealt. `used`
    // is the position in the reward sequence: 0 starts at the first entry.
    void Open(int keys, int used = 0) {
        LoadLevel();
        Set(SavedProgress::NumberOfKeys_Have, keys);
        Set(SavedProgress::NumberOfKeys_Used, used);
        Keys()->numberOfKeysHave = keys;
        Keys()->IniRewardShowCase();
    }
    std::string Card(int i) { return "PopUps/CardScreen/Card" + std::to_string(i); }
    // Takes the same index as Card, but reads the caption through the manager's button list
    // instead of a scene path.
    std::string Face(int i) { return Keys()->RewardCardsButtons[i]->ShowCaseText->text; }
    std::string KeysLeft() { return Keys()->TextNumberOfKeysLeft->text; }
};

TEST_F(KeyCards, AFreshInstallNeedsThreeKeys) {
    LoadLevel();
    // The fallback of -1 proves that both counters were really written by the time the menu is up.
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Want, -1), 3);
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have, -1), 0);
    Keys()->IniRewardShowCase();
    EXPECT_FALSE(Shown("PopUps/CardScreen"));
}

// Three keys turn four cards here, because the third entry pays a key back: 3, 2, 1, still 1, then
// 0.
TEST_F(KeyCards, CardsGiveTheSequenceInOrderWhicheverCardIsTurned) {
    Open(3);
    ASSERT_TRUE(Shown("PopUps/CardScreen"));
    EXPECT_FALSE(Shown("PopUps/CardScreen/CloseButton"));
    EXPECT_EQ(KeysLeft(), "KEYS LEFT : 3");
    const int cash = Get(SavedProgress::Cash);
    ASSERT_TRUE(Click(Card(4)));  // the right-most first: entry 0, 500 cash
    EXPECT_EQ(Face(4), "+ 500");
    EXPECT_EQ(Get(SavedProgress::Cash), cash + 500);
    EXPECT_EQ(KeysLeft(), "KEYS LEFT : 2");
    EXPECT_FALSE(Click(Card(4)));  // turned: no second key for it
    ASSERT_TRUE(Click(Card(0)));   // entry 1: sniper skin 3, unlocked and equipped
    EXPECT_EQ(Face(0), "+ Sniper");
    EXPECT_EQ(Get("$SniperIndexVal_3"), 1);
    EXPECT_EQ(Get("$SniperVal"), 3);
    ASSERT_TRUE(Click(Card(2)));   // entry 2: one more key, so the count stays
    EXPECT_EQ(Face(2), "+ 1");
    EXPECT_EQ(KeysLeft(), "KEYS LEFT : 1");
    EXPECT_FALSE(Shown("PopUps/CardScreen/CloseButton"));
    ASSERT_TRUE(Click(Card(1)));   // entry 3: 750 cash; out of keys now
    EXPECT_EQ(Get(SavedProgress::Cash), cash + 1250);
    // Used counts entries handed out, not keys held at the start, so it reaches 4 with three
    // starting keys. It is also the index of the next entry.
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Used), 4);
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 0);
    EXPECT_TRUE(Shown("PopUps/CardScreen/CloseButton"));
}

TEST_F(KeyCards, OutOfKeysOffersOneVideoForMore) {
    Open(3);
    // Four turns are needed to run out: the three starting keys plus the one given by entry 2.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(Card(i)));
    ASSERT_TRUE(Shown("PopUps/CardScreen/VideoButton"));
    // Runs the payout directly in place of a watched video. The new key hides both the offer and
    // the way out until it is spent.
    ASSERT_TRUE(RunRewardHandler(VideoType::OneMoreKey));
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 1);
    EXPECT_FALSE(Shown("PopUps/CardScreen/CloseButton"));
    EXPECT_FALSE(Shown("PopUps/CardScreen/VideoButton"));
    ASSERT_TRUE(Click(Card(4)));
    EXPECT_TRUE(Shown("PopUps/CardScreen/CloseButton"));
    EXPECT_FALSE(Shown("PopUps/CardScreen/VideoButton"));  // once per load
}

TEST_F(KeyCards, EveryCardTurnedWithKeysLeftShowsTheWayOut) {
    Open(5);  // five cards, and the key entry leaves one key with nothing to turn
    // Keys go 5, 4, 3, stay at 3 on the key entry, then 2 and 1. The close button has to depend on
    // unturned cards as well as on keys, or the player would be stuck here.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Click(Card(i)));
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 1);
    EXPECT_TRUE(Shown("PopUps/CardScreen/CloseButton"));
    EXPECT_FALSE(Shown("PopUps/CardScreen/VideoButton"));
}

TEST_F(KeyCards, AUsedUpSequenceWithKeysHeldShowsTheWayOut) {
    // The sequence has 13 entries, so 11 used leaves entries 11 and 12. Two turns bring the keys
    // from 3 to 1 and the position to 13, past the end.
    Open(3, 11);  // two entries left
    ASSERT_TRUE(Click(Card(0)));
    ASSERT_TRUE(Click(Card(1)));
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Used), 13);
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 1);
    EXPECT_TRUE(Shown("PopUps/CardScreen/CloseButton"));
    ASSERT_TRUE(Click(Card(2)));  // the tap only logs
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 1);
    ASSERT_TRUE(Click("PopUps/CardScreen/CloseButton"));
    EXPECT_FALSE(Shown("PopUps/CardScreen"));
    Keys()->IniRewardShowCase();  // used up: never opens again
    EXPECT_FALSE(Shown("PopUps/CardScreen"));
}

TEST_F(KeyCards, DealingAgainStillTurnsOneCardPerTap) {
    Open(3);
    // With the call inside Open the cards are dealt three times. If every deal added another click
    // listener, one tap would spend three keys; it must spend one, 3 to 2.
    Keys()->IniRewardShowCase();
    Keys()->IniRewardShowCase();
    ASSERT_TRUE(Click(Card(0)));
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), 2);
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Used), 1);
}

// Gold, a weapon skin and a key each show a picture of what they give, not a blank tile.
TEST_F(KeyCards, TurnedCardsShowAPictureOfTheirReward) {
    Open(3);
    // The first three entries cover the three kinds of reward: cash, a weapon skin and a key.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(Card(i)));
    for (int i = 0; i < 3; ++i) {
        const auto& picture = Keys()->RewardCardsButtons[i]->ShowCaseObject->sprite;
        // Asserted because the shape is read through this pointer on the next line.
        ASSERT_TRUE(picture) << Face(i);
        EXPECT_TRUE(picture->shape == engine::SpriteShape::Circle || picture->shape == engine::SpriteShape::Image)
            << Face(i) << " shows a plain square";
    }
}

// Counters written by another version or a broken store.
TEST_F(KeyCards, ANegativeCardCountStartsTheSequenceOver) {
    // Stored before the load, so the scene also starts up with the negative count, and stored
    // again by Open.
    Set(SavedProgress::NumberOfKeys_Want, 3);
    Set(SavedProgress::NumberOfKeys_Used, -1);
    Open(3, -1);
    ASSERT_TRUE(Shown("PopUps/CardScreen"));
    ASSERT_TRUE(Click(Card(0)));
    EXPECT_EQ(Face(0), "+ 500");  // entry 0
    // The position was treated as 0 and then advanced. Counting on from -1 would have given 0
    // here.
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Used), 1);
}

TEST_F(KeyCards, AWantOfZeroOrLessNeverOpensTheScreenWithoutKeys) {
    // No keys are held in any round. A plain "held at least as many as wanted" test would pass
    // with 0 held and 0 or fewer wanted, so the load has to replace the bad count first.
    for (int want : {0, -7, INT_MIN}) {
        SCOPED_TRACE(want);
        Set(SavedProgress::NumberOfKeys_Want, want);
        LoadLevel();
        EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Want), 3);  // the scene's count again
        EXPECT_FALSE(Keys()->CheckShowKeysPanal());
        Keys()->IniRewardShowCase();
        EXPECT_FALSE(Shown("PopUps/CardScreen"));
    }
}

TEST_F(KeyCards, KeysPastTheIntRangeStayAtTheTop) {
    LoadLevel();
    // Adding 5 to INT_MAX - 1 would overflow. The total stops at INT_MAX, and stays there for the
    // other way of gaining a key, so it never turns negative and still counts as enough to open
    // the screen.
    Set(SavedProgress::NumberOfKeys_Have, INT_MAX - 1);
    Keys()->AddKey(5);
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), INT_MAX);
    Keys()->AddKeyOnHit(1);
    EXPECT_EQ(Get(SavedProgress::NumberOfKeys_Have), INT_MAX);
    EXPECT_TRUE(Keys()->CheckShowKeysPanal());
}

TEST_F(KeyCards, ClosingAtGameEndGoesToTheNextMission) {
    Set(SavedProgress::Level, 10);
    LoadLevel();
    Set(SavedProgress::NumberOfKeys_Have, 3);
    // The argument is the mission that follows the win: level 10 was won, so 11.
    ASSERT_TRUE(Pops()->CallOnGameEnd(11));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(Card(i)));
    ASSERT_TRUE(Click("PopUps/CardScreen/CloseButton"));
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::None);
    // Has to come straight after the click, before more frames run, because it takes hold of the
    // current controller and waits for it to be destroyed.
    FollowReload();
}

}  // namespace
}  // namespace economytest

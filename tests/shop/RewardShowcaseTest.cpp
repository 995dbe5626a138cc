// The victory try-reward on the real content: which skin is offered, declining, an unpaid video,
// the try mission and the keep offer after it.
#include "EconomyWorld.h"

#include "engine/ui/Text.h"
#include "mission/SavedProgress.h"

namespace economytest {
namespace {

// Drives the try offer from the save to the materials on the player's guns. Where a test needs
// certain skins owned, it writes them before LoadLevel; it then opens the pop-up straight through
// the pop-up manager and clicks its real buttons. Active_Reward carries the state across reloads:
// 0 for no try, 1 once the try button is clicked, 2 in the paid try mission. A paid video is
// played out by running its reward handler by hand, and FollowReload must come after a step that
// reloads the level, before the player is looked at again.
class TryReward : public EconomyTest {
protected:
    // Writes all six tiles, so nothing is left to first values: tile 0 is owned, the others are
    // cleared, then the ids are set. With {1, 3, 4, 5} only tile 2 stays locked.
    void OwnSnipers(std::initializer_list<int> ids) {
        Set(SavedProgress::ValueSet, 1);
        for (int i = 0; i < 6; ++i) Set(SavedProgress::TileKey(SavedProgress::SniperIndexVal, i), i == 0);
        for (int i : ids) Set(SavedProgress::TileKey(SavedProgress::SniperIndexVal, i), 1);
    }
};

TEST_F(TryReward, EverySniperOfferIsTheOneLockedSkin) {
    OwnSnipers({1, 3, 4, 5});
    LoadLevel();
    // One right offer could be luck, so the pop-up is opened twelve times.
    for (int draw = 0; draw < 12; ++draw) {
        Pops()->OnStartShowPopUp(PopTypes::TrySniperOnReward);
        ASSERT_TRUE(Shown("PopUps/WeaponReward"));
        EXPECT_EQ(Showcase()->Sniper_MatInUseIndex, 2) << draw;
        EXPECT_EQ(Get(SavedProgress::SniperMatIndexVal), 2);
        // The gun wears the offered skin while the pop-up is still open, before any button is
        // pressed.
        EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_2");
        Pops()->OnEndPopUp();
    }
}

TEST_F(TryReward, WithEverySniperOwnedNothingIsOfferedAndTheGameGoesOn) {
    OwnSnipers({1, 2, 3, 4, 5});
    LoadLevel();
    Pops()->OnStartShowPopUp(PopTypes::TrySniperOnReward);
    EXPECT_FALSE(Shown("PopUps/WeaponReward"));
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::None);
    // No click comes before this: with nothing to offer, the level has to reload by itself.
    FollowReload();
}

TEST_F(TryReward, DecliningClearsTheStateAndGoesOn) {
    LoadLevel();
    Pops()->OnStartShowPopUp(PopTypes::TryRifleOnReward);
    ASSERT_TRUE(Click("PopUps/WeaponReward/CloseButton"));
    EXPECT_EQ(Get(SavedProgress::Active_Reward), 0);
    EXPECT_EQ(Get(SavedProgress::KeepRewardActive), 0);
    FollowReload();
    EXPECT_EQ(PlayerMaterial("RifleGun", "Body"), "skin_rifle_0");
}

TEST_F(TryReward, AVideoThatDoesNotPayLeavesNoTry) {
    LoadLevel();
    Pops()->OnStartShowPopUp(PopTypes::TryRifleOnReward);
    ASSERT_TRUE(Click("PopUps/WeaponReward/TryButton"));
    EXPECT_EQ(Get(SavedProgress::Active_Reward), 1);  // written before the video, as before
    EXPECT_FALSE(Shown("PopUps/WeaponReward"));
    // The reward handler is left out on purpose; within these two seconds the 1 has to fall back
    // to 0.
    Seconds(2.0f);  // the video never paid
    EXPECT_EQ(Get(SavedProgress::Active_Reward), 0);
    Controller()->NS();
    FollowReload();
    EXPECT_EQ(PlayerMaterial("RifleGun", "Body"), "skin_rifle_0");
    EXPECT_TRUE(Controller()->IsShopBtnShowing);
}

TEST_F(TryReward, TheTriedRifleSkinPlaysOneMissionThenTheKeepOfferOpensTheShopOnIt) {
    LoadLevel();
    Pops()->OnStartShowPopUp(PopTypes::TryRifleOnReward);
    // Kept before the click, because the later steps compare with this skin across two reloads.
    // Index 0 is the skin already worn, so an offer starts at 1.
    const int skin = Showcase()->Rifle_MatInUseIndex;
    ASSERT_GE(skin, 1);
    ASSERT_TRUE(Click("PopUps/WeaponReward/TryButton"));
    ASSERT_TRUE(RunRewardHandler(VideoType::OnVictoryTryReward));
    FollowReload();
    // The try mission: that rifle skin, the first of the others, no shop button.
    EXPECT_EQ(Get(SavedProgress::Active_Reward), 2);
    EXPECT_EQ(PlayerMaterial("RifleGun", "Body"), "skin_rifle_" + std::to_string(skin));
    EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_0");
    EXPECT_EQ(PlayerMaterial("RPGGun", "Tube"), "skin_bazuka_0");
    EXPECT_TRUE(Shown("Player/Look/Character/Operator"));
    EXPECT_FALSE(Shown("MenuCanvas/MainMenu/Panel/ShopButton"));
    // Longer than the two seconds in which an unpaid try is cleared.
    Seconds(3.0f);  // a paid video is not taken back
    EXPECT_EQ(Get(SavedProgress::Active_Reward), 2);

    Controller()->NS();
    FollowReload();
    // The next start: the keep offer with the rifle tile's name.
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::TryKeepReward);
    ASSERT_TRUE(Shown("PopUps/KeepReward"));
    // The showcase and the shop must number skins alike: skin 3 needs the name of ShopBtns[3].
    EXPECT_EQ(Showcase()->RewardTypeText->text, Shop()->RifleSkinShopRefrence.ShopBtns[skin]->BtnName);
    EXPECT_EQ(PlayerMaterial("RifleGun", "Body"), "skin_rifle_0");
    ASSERT_TRUE(Click("PopUps/KeepReward/KeepButton"));
    EXPECT_TRUE(Shown("Shop/Screen/RiflePanal"));
    EXPECT_EQ(Shop()->RifleSkinShopRefrence.SelectedShopBtns->BtnId, skin);
    EXPECT_FALSE(Shown("PopUps/KeepReward"));
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::None);
    Controller()->NS();
    FollowReload();
    EXPECT_EQ(Pops()->CurrentPopIs, PopTypes::None);  // offered once
}

TEST_F(TryReward, TheCharacterOfferShowsTheCharacterAndItsThreeCards) {
    LoadLevel();
    Pops()->OnStartShowPopUp(PopTypes::TryChracterOnReward);
    ASSERT_TRUE(Shown("PopUps/CharacterReward"));
    const int c = Showcase()->Characters_MatInUseIndex;
    ASSERT_GE(c, 1);
    EXPECT_TRUE(Shown("PopUps/CharacterReward/Portraits/Skin" + std::to_string(c)));
    EXPECT_EQ(Get(SavedProgress::CharacterMatIndexVal), c);
    // Counts the slots whose name text is filled, so a card left blank fails the test.
    int named = 0;
    for (auto& slot : Showcase()->CharactersShowCases) named += !slot.NameText->text.empty();
    EXPECT_EQ(named, 3);
}

}  // namespace
}  // namespace economytest

// The shop on the real content: first values, buying, unlocking by videos, trying, equipping,
// and what the player's weapons show.
#include "EconomyWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mission/SavedProgress.h"

namespace economytest {
namespace {

// Plays the shop as a player would: a test prepares the save, loads the level, opens the shop from
// the menu and clicks tiles and actions by path. It then compares the saved keys, the labels and
// the material on the player's gun, which are checked apart because a selected skin shows on the
// gun before it is owned or equipped. Videos are paid by running the category's reward handler by
// hand. Restart and FollowReload show which results outlive the running level.
const std::string kSniper = "Shop/Screen/SniperPanal/";
const std::string kRifle = "Shop/Screen/RiflePanal/";

class ShopFlow : public EconomyTest {
protected:
    // Needs a loaded level with the menu's shop button showing. A failed ASSERT leaves only this
    // helper, so the calling test still runs on to its own checks.
    void Open() {
        ASSERT_TRUE(Click("MenuCanvas/MainMenu/Panel/ShopButton"));
        ASSERT_TRUE(Shown("Shop/Screen"));
        Step();  // the tiles wire their buttons as they first show
    }
    // The index is not checked, so it must name an existing tile. Ask again after a restart
    // instead of keeping the pointer.
    BtnShopDataSet* Tile(ShopBtnType type, int i) { return Shop()->Settings(type).ShopBtns[i].get(); }
    // Also reads labels in panels that are not open. A missing object or one without a Text gives
    // an empty string, so a wrong path shows up as a failed comparison and not as a crash.
    std::string Label(const std::string& path) {
        engine::GameObject* o = Any(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
};

TEST_F(ShopFlow, AFreshInstallOwnsAndEquipsTheFirstTileOfEachCategory) {
    LoadLevel();
    // The default of -1 tells a key that was never written from a stored value.
    EXPECT_EQ(Get(SavedProgress::ValueSet, -1), 1);
    for (const char* prefix : {"$CharacterSkinIndexVal_", "$SniperIndexVal_", "$RifleIndexVal_", "$BazukaIndexVal_"}) {
        EXPECT_EQ(Get(std::string(prefix) + "0"), 1) << prefix;
        EXPECT_EQ(Get(std::string(prefix) + "1"), 0) << prefix;
    }
    EXPECT_EQ(Get("$SniperIndexVal_4_HasRewardUnlockValue_"), 4);  // the tile's authored count
    EXPECT_FALSE(Tile(ShopBtnType::Sniper, 0)->IsLocked);
    EXPECT_TRUE(Tile(ShopBtnType::Sniper, 1)->IsLocked);
    EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_0");
    EXPECT_EQ(PlayerMaterial("RifleGun", "Body"), "skin_rifle_0");
}

TEST_F(ShopFlow, TooLittleCashChangesNothingAndExactCashBuysOnceAcrossARestart) {
    Set(SavedProgress::Cash, 599);  // WOODLAND costs 600
    LoadLevel();
    Open();
    ASSERT_TRUE(Click(kSniper + "Tiles/Tile1"));
    EXPECT_EQ(Label(kSniper + "Actions/Buy/Price"), "600");
    EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_1");  // the preview reaches the player's gun
    ASSERT_TRUE(Click(kSniper + "Actions/Buy"));
    // A refused purchase must leave both the cash and the ownership as they were.
    EXPECT_EQ(Get(SavedProgress::Cash), 599);
    EXPECT_EQ(Get("$SniperIndexVal_1"), 0);
    EXPECT_TRUE(Shown("Shop/Screen/CashLow"));
    ASSERT_TRUE(Click("Shop/Screen/CashLow/OkButton"));

    // The cash changes while the shop is open, so the second click has to go by the new amount:
    // 600 - 600 leaves 0.
    Set(SavedProgress::Cash, 600);
    ASSERT_TRUE(Click(kSniper + "Actions/Buy"));
    EXPECT_EQ(Get(SavedProgress::Cash), 0);
    EXPECT_EQ(Get("$SniperIndexVal_1"), 1);
    EXPECT_EQ(Label("Shop/Screen/TopBar/Cash/Amount"), "0");
    EXPECT_TRUE(Shown(kSniper + "Actions/Equip"));  // buying does not equip
    EXPECT_EQ(Label(kSniper + "Actions/Equip/Label"), "EQUIP");
    EXPECT_EQ(Get(SavedProgress::SniperVal), 0);
    EXPECT_FALSE(Shown(kSniper + "Actions/Buy"));
    ASSERT_TRUE(Click("Shop/Screen/TopBar/Close"));
    EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_0");  // the unequipped preview is undone

    // At this point the skin is bought but not equipped, so the restart shows that ownership is
    // stored by itself.
    Restart();
    EXPECT_EQ(Get(SavedProgress::Cash), 0);
    EXPECT_FALSE(Tile(ShopBtnType::Sniper, 1)->IsLocked);
    Open();
    ASSERT_TRUE(Click(kSniper + "Tiles/Tile1"));
    ASSERT_TRUE(Click(kSniper + "Actions/Equip"));
    EXPECT_EQ(Get(SavedProgress::SniperVal), 1);
    EXPECT_EQ(Label(kSniper + "Actions/Equip/Label"), "EQUIPPED");
    ASSERT_TRUE(Click(kSniper + "Actions/Equip"));  // again: closes the shop
    EXPECT_FALSE(Shown("Shop/Screen"));
    EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_1");
}

TEST_F(ShopFlow, ThreeVideosUnlockATileAndEquipIt) {
    LoadLevel();
    Open();
    ASSERT_TRUE(Click(kSniper + "Tiles/Tile1"));  // WOODLAND: 3 videos
    EXPECT_EQ(Label(kSniper + "Actions/Watch/Count"), "3");
    // Every payout needs its own click and takes one off the count, 3 to 2 to 1. The third is
    // handled after the loop because it unlocks the tile instead of leaving a count.
    for (const char* left : {"2", "1"}) {
        ASSERT_TRUE(Click(kSniper + "Actions/Watch"));
        ASSERT_TRUE(RunRewardHandler(VideoType::OnShopRewardSniperskin));
        EXPECT_EQ(Label(kSniper + "Actions/Watch/Count"), left);
        EXPECT_EQ(Get("$SniperIndexVal_1_HasRewardUnlockValue_"), std::stoi(left));
    }
    ASSERT_TRUE(Click(kSniper + "Actions/Watch"));
    ASSERT_TRUE(RunRewardHandler(VideoType::OnShopRewardSniperskin));
    EXPECT_EQ(Get("$SniperIndexVal_1"), 1);
    // Unlike a purchase with cash, the last video also equips the skin.
    EXPECT_EQ(Get(SavedProgress::SniperVal), 1);
    EXPECT_TRUE(Shown(kSniper + "Actions/Equip"));
    EXPECT_EQ(Label(kSniper + "Actions/Equip/Label"), "EQUIPPED");
    Restart();  // the counts survive: tile 4 still asks for its own four
    EXPECT_EQ(Get("$SniperIndexVal_4_HasRewardUnlockValue_"), 4);
    EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_1");
}

TEST_F(ShopFlow, APayoutAfterTheSelectionMovedCountsForTheRequestingTile) {
    LoadLevel();
    Open();
    ASSERT_TRUE(Click(kSniper + "Tiles/Tile1"));
    ASSERT_TRUE(Click(kSniper + "Actions/Watch"));
    ASSERT_TRUE(Click(kSniper + "Tiles/Tile4"));  // moved while the video plays
    ASSERT_TRUE(RunRewardHandler(VideoType::OnShopRewardSniperskin));
    // Tile 1 asked for the video and goes from 3 to 2; tile 4, selected when the payout came,
    // keeps its 4.
    EXPECT_EQ(Get("$SniperIndexVal_1_HasRewardUnlockValue_"), 2);
    EXPECT_EQ(Get("$SniperIndexVal_4_HasRewardUnlockValue_"), 4);
}

TEST_F(ShopFlow, ATriedSkinPlaysOneMissionAndTheEquippedOneReturns) {
    LoadLevel();
    Open();
    ASSERT_TRUE(Click("Shop/Screen/Tabs/RifleTab"));
    Step();
    ASSERT_TRUE(Click(kRifle + "Tiles/Tile2"));  // SAND: cash or try
    ASSERT_TRUE(Shown(kRifle + "Actions/Try"));
    ASSERT_TRUE(Click(kRifle + "Actions/Try"));
    ASSERT_TRUE(RunRewardHandler(VideoType::OnShopTryRifleskin));
    // The payout stores the try as a flag and a skin index, which is how it reaches the next load.
    EXPECT_EQ(Get(SavedProgress::HasActiveTry), 1);
    EXPECT_EQ(Get("$RifleVal_Active_Try_Give_"), 2);
    FollowReload();  // the payout reloads the level
    EXPECT_EQ(PlayerMaterial("RifleGun", "Body"), "skin_rifle_2");
    // The load has used up the stored flag, and the try now lives only in the shop's own field for
    // this mission. RifleVal was never changed, so the load after that brings skin 0 back.
    EXPECT_TRUE(Shop()->IsInHasActiveTry_Rifle);
    EXPECT_EQ(Get(SavedProgress::HasActiveTry), 0);
    EXPECT_EQ(Get(SavedProgress::RifleVal), 0);
    Controller()->NS();
    FollowReload();
    EXPECT_EQ(PlayerMaterial("RifleGun", "Body"), "skin_rifle_0");
}

TEST_F(ShopFlow, AStoredIndexOutsideItsListFallsBackToTheFirstSkin) {
    // Marks the first values as already set, so that the load meets the bad indices below as an
    // existing save.
    Set(SavedProgress::ValueSet, 1);
    Set("$SniperIndexVal_0", 1);
    // One index lies past the end of its list and the other below zero, so both bounds are tried.
    Set(SavedProgress::SniperVal, 40);
    Set(SavedProgress::CharacterSkinsVal, -3);
    LoadLevel();
    EXPECT_EQ(Shop()->SniperInUseIndex, 0);
    EXPECT_EQ(Shop()->CharacterSkinInUseIndex, 0);
    EXPECT_EQ(PlayerMaterial("SniperGun", "Body"), "skin_sniper_0");
    EXPECT_TRUE(Shown("Player/Look/Character/Operator"));
}

TEST_F(ShopFlow, ALockedTileShowsItsPriceOrItsVideosBeforeItIsTapped) {
    LoadLevel();
    Open();
    // The rifle tab has not been opened yet; its tiles must carry their marks already.
    EXPECT_EQ(Label(kRifle + "Tiles/Tile2/Lock/Mark"), "600");       // cash or try
    EXPECT_EQ(Label(kRifle + "Tiles/Tile5/Lock/Mark"), "3 VIDEOS");  // videos only
    ASSERT_TRUE(Click("Shop/Screen/Tabs/RifleTab"));
    Step();
    ASSERT_TRUE(Click(kRifle + "Tiles/Tile5"));
    // A tile that only videos unlock has its own button, apart from the Watch button beside a
    // price.
    ASSERT_TRUE(Click(kRifle + "Actions/WatchOnly"));
    ASSERT_TRUE(RunRewardHandler(VideoType::OnShopRewardRifleskin));
    EXPECT_EQ(Label(kRifle + "Tiles/Tile5/Lock/Mark"), "2 VIDEOS");
    Restart();
    EXPECT_EQ(Label(kRifle + "Tiles/Tile5/Lock/Mark"), "2 VIDEOS");  // the stored count
}

// Only the selected tile is highlighted: owned tiles beside it look plain.
TEST_F(ShopFlow, AfterEquippingOnlyTheSelectedTileLooksSelected) {
    Set(SavedProgress::Cash, 5000);
    LoadLevel();
    Open();
    ASSERT_TRUE(Click(kSniper + "Tiles/Tile1"));
    ASSERT_TRUE(Click(kSniper + "Actions/Buy"));
    ASSERT_TRUE(Click(kSniper + "Actions/Equip"));
    // Tells a coloured tile from a plain one: the spread of the channels over the largest. Grey
    // gives 0, while (1.0, 0.8, 0.2) gives 0.8, well over the 0.3 allowed below. Black would
    // divide by zero and counts as 0.
    auto saturation = [](const engine::Color& c) {
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return hi > 0 ? (hi - lo) / hi : 0.0f;
    };
    int glowing = 0;
    for (auto& ref : Shop()->SniperSkinShopRefrence.ShopBtns) {
        BtnShopDataSet* tile = ref.get();
        ASSERT_TRUE(tile);
        if (tile->BtnGlowImage && tile->BtnGlowImage->activeSelf()) ++glowing;
        // The selected tile may be coloured, so only its glow counts, and that has been added
        // above.
        if (tile->BtnId == 1) continue;
        EXPECT_LT(saturation(tile->BtnBaseImage->color), 0.3f) << tile->BtnName << " looks highlighted";
    }
    EXPECT_EQ(glowing, 1);
}

// The showcase's weapons stand on the pedestal instead of floating over it.
TEST_F(ShopFlow, ShowcaseWeaponsRestOnThePedestal) {
    LoadLevel();
    Open();
    const engine::Transform* floor = world->Find("Shop/Stage/Floor")->transform();
    // Takes the floor's mesh as reaching from -0.5 to 0.5 in its own space, so y = 0.5 is its
    // upper face, here in world space.
    const float top = floor->TransformPoint({0, 0.5f, 0}).y;
    for (const char* tab : {"SniperTab", "RifleTab", "BazukaTab"}) {
        ASSERT_TRUE(Click(std::string("Shop/Screen/Tabs/") + tab));
        Step();
        // Starts far above the scene. If no weapon renderer is found it stays there, and the upper
        // limit below fails instead of passing on nothing.
        float lowest = 1e9f;
        for (engine::MeshRenderer* r : world->FindObjectsOfType<engine::MeshRenderer>()) {
            const engine::Transform* t = r->transform();
            // Counts only what hangs under the pivot, and leaves out the floor, whose own
            // underside would otherwise be the lowest point.
            if (r->gameObject() == floor->gameObject() || !t->IsChildOf(world->Find("Shop/Stage/Pivot")->transform()))
                continue;
            // Takes the eight corners of the unit box through the part's transform, so its
            // rotation, scale and parents are all included.
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) lowest = std::min(lowest, t->TransformPoint({x, y, z}).y);
        }
        // A narrow band around the surface: with the top at 1.0, a lowest point from 0.99 to 1.08
        // passes.
        EXPECT_GE(lowest, top - 0.01f) << tab;
        EXPECT_LE(lowest, top + 0.08f) << tab << " floats above the pedestal";
    }
}

// A 4:3 screen sees as much of the showcase sideways as a 16:9 one (the sniper's barrel was cut).
TEST_F(ShopFlow, TheShowcaseKeepsItsSidesOnANarrowScreen) {
    LoadLevel();
    Open();
    auto* cam = world->Find("Shop/Stage/ShopCamera")->GetComponent<engine::Camera>();
    ASSERT_TRUE(cam);
    // Half the horizontal view angle in radians, from the vertical field of view in degrees and
    // the aspect. A field of 40 degrees at 16:9 gives about 32.9 degrees to each side; at 4:3 it
    // takes a field of about 51.8 degrees to see as far.
    auto sideways = [cam] {
        return std::atan(std::tan(cam->fieldOfView * 0.5f / 57.2957795f) * cam->aspect());
    };
    engine::Screen::SetSize(1280, 720);
    // Frames must run between a size change and the reading, so that the camera can follow the new
    // shape.
    Step(2);
    const float wide = sideways();
    // Both sizes are 4:3 with different pixel counts, so the result has to depend on the shape
    // alone.
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 960}}) {
        engine::Screen::SetSize(w, h);
        Step(2);
        EXPECT_NEAR(sideways(), wide, 1e-3f) << w << "x" << h;
    }
    engine::Screen::SetSize(2400, 1080);  // wider: the authored view, seeing more
    Step(2);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
    // The size is set through a static call and not on this test's world, so it is put back.
    engine::Screen::SetSize(1280, 720);
}

TEST_F(ShopFlow, TheShopButtonShowsTheOutfitsPortrait) {
    // The save is written before each Restart, which loads the level with that outfit equipped.
    for (int outfit : {0, 2}) {
        Set(SavedProgress::ValueSet, 1);
        Set(SavedProgress::TileKey(SavedProgress::CharacterSkinIndexVal, outfit), 1);
        Set(SavedProgress::CharacterSkinsVal, outfit);
        Restart();
        auto* portrait = Any("MenuCanvas/MainMenu/Panel/ShopButton/Portrait")->GetComponent<engine::Image>();
        ASSERT_TRUE(portrait && portrait->sprite);
        EXPECT_EQ(portrait->sprite->shape, engine::SpriteShape::Image) << "a plain square for outfit " << outfit;
        // The very sprite from the controller's list at the same index, so outfit 2 needs entry 2;
        // a similar picture is not enough.
        EXPECT_EQ(portrait->sprite, Controller()->ShowCharacterSprites[outfit]);
    }
}

TEST_F(ShopFlow, AStaleTryFlagWithNoTriedSkinLeavesTheShopButton) {
    Set(SavedProgress::ValueSet, 1);
    Set(SavedProgress::HasActiveTry, 1);  // no category holds a tried skin
    LoadLevel();
    EXPECT_TRUE(Shown("MenuCanvas/MainMenu/Panel/ShopButton"));
    EXPECT_EQ(Get(SavedProgress::HasActiveTry), 0);
    // The first load both ignored and cleared the flag; a second one shows that nothing of it was
    // left in the save.
    Restart();
    EXPECT_TRUE(Shown("MenuCanvas/MainMenu/Panel/ShopButton"));
}

TEST_F(ShopFlow, ACharacterSkinDressesThePlayer) {
    Set(SavedProgress::ValueSet, 1);
    Set("$CharacterSkinIndexVal_2", 1);
    Set(SavedProgress::CharacterSkinsVal, 2);
    LoadLevel();
    EXPECT_TRUE(Shown("Player/Look/Character/Urban"));
    EXPECT_FALSE(Shown("Player/Look/Character/Operator"));
    // The controller must hold the model that is showing, or code that goes through PlayerModel
    // would work on a hidden one.
    EXPECT_EQ(Controller()->PlayerModel.get(), world->Find("Player/Look/Character/Urban"));
}

}  // namespace
}  // namespace economytest

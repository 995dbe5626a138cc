#pragma once
// The shop between missions: four categories of skin tiles (character, sniper, rifle, rocket
// launcher) over a turning 3D showcase; buy with cash, unlock by rewarded videos, try for one
// mission, equip. Ownership and the equipped skins live in the saved progress store (keys in
// SavedProgress). Reached through ShopHandler::instance.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shop/ShopRefrenceSettings.h"
#include "shop/ShopTypes.h"
#include "shop/SkinMaterials.h"

namespace engine {
class Image;
}
class PlayerMovemet;

class ShopHandler : public engine::Component {
public:
    static engine::Ref<ShopHandler> instance;

    engine::Ref<engine::GameObject> ShopScreen;  // the shop's interface, shown while open; this object when not set
    engine::Ref<engine::GameObject> MainMenuScreen;
    engine::Ref<engine::GameObject> PlayerCamera, ShopCamera;
    engine::Ref<engine::GameObject> Shop3DBase;
    engine::Ref<engine::GameObject> CharacterModel, RifleModel, SniperModel, BazukaModel;
    engine::Ref<engine::Button> SniperPanalButton, RiflePanalButton, BazukaPanalButton, CharacterPanalButton;
    engine::Ref<engine::GameObject> SniperPanal, RiflePanal, BazukaPanal, CharacterPanal;
    engine::Ref<PlayerMovemet> playerMovemetScript;
    engine::Ref<engine::GameObject> CashLowBase;
    bool IsInHasActiveTry_Character = false, IsInHasActiveTry_Sniper = false, IsInHasActiveTry_Rifle = false,
         IsInHasActiveTry_Bazuka = false;
    bool TestBuyMode = false;

    ShopRefrenceSettings CharacterSkinShopRefrence, SniperSkinShopRefrence, RifleSkinShopRefrence,
        BazukaSkinShopRefrence;
    int CharacterSkinInUseIndex = 0, SniperInUseIndex = 0, RifleInUseIndex = 0, BazukaInUseIndex = 0;

    // Previews, indexed by tile number.
    std::vector<engine::Ref<engine::GameObject>> CharacterSkins;  // showcase characters
    skins::Materials SniperMats, RifleMats, BazukaMats;
    skins::Renderers SniperGunParts, RifleGunParts, BazukaGunParts;  // the player's weapons and the showcase's
    skins::Sprites SniperScopes;
    engine::Ref<engine::Image> SniperScopeImage;
    std::vector<PlayerChracterSettings> PlayerChracters;

    void Awake() override;
    void Start() override;

    void IniAllValues();
    void OnShopBtnClick();
    void OpenShopEvent();
    void OnBtnCloseClick();
    bool IsOpen() const;  // the shop's screen is up
    void KeepItemInShop(ShopBtnType ItemType, int ItemSkinIndex);
    void OnClickShopBtn(BtnShopDataSet* tile);
    void ShopPanalChanger(int type);
    void ShopClosingProcess();
    void CloseCashLow();  // the not-enough-cash panel's button

    // Per category: preview a tile, and the action buttons.
    void ChangeCharacterSkins(BtnShopDataSet* tile) { Preview(ShopBtnType::Character, tile); }
    void ChangeSniperSkins(BtnShopDataSet* tile) { Preview(ShopBtnType::Sniper, tile); }
    void ChangeRifleSkins(BtnShopDataSet* tile) { Preview(ShopBtnType::Rifle, tile); }
    void ChangeBazukaSkins(BtnShopDataSet* tile) { Preview(ShopBtnType::Bazuka, tile); }
    void OnEquipCharacterskin() { Equip(ShopBtnType::Character); }
    void OnEquipSniperskin() { Equip(ShopBtnType::Sniper); }
    void OnEquipRifleskin() { Equip(ShopBtnType::Rifle); }
    void OnEquipBazukaskin() { Equip(ShopBtnType::Bazuka); }
    void OnBtnBuyCharacterskin() { Buy(ShopBtnType::Character); }
    void OnBtnBuySniperskin() { Buy(ShopBtnType::Sniper); }
    void OnBtnBuyRifleskin() { Buy(ShopBtnType::Rifle); }
    void OnBtnBuyBazukaskin() { Buy(ShopBtnType::Bazuka); }
    void OnRewardCharacterskin() { RequestVideo(ShopBtnType::Character, false); }
    void OnRewardSniperskin() { RequestVideo(ShopBtnType::Sniper, false); }
    void OnRewardRifleskin() { RequestVideo(ShopBtnType::Rifle, false); }
    void OnRewardBazukaskin() { RequestVideo(ShopBtnType::Bazuka, false); }
    void OnTryCharacterskin() { RequestVideo(ShopBtnType::Character, true); }
    void OnTrySniperskin() { RequestVideo(ShopBtnType::Sniper, true); }
    void OnTryRifleskin() { RequestVideo(ShopBtnType::Rifle, true); }
    void OnTryBazukaskin() { RequestVideo(ShopBtnType::Bazuka, true); }
    // Rewarded-video payouts (the ads facade's reward dispatch).
    void OnRewardCharacterskin_GiveReward() { GiveUnlockReward(ShopBtnType::Character); }
    void OnRewardSniperskin_GiveReward() { GiveUnlockReward(ShopBtnType::Sniper); }
    void OnRewardRifleskin_GiveReward() { GiveUnlockReward(ShopBtnType::Rifle); }
    void OnRewardBazukaskin_GiveReward() { GiveUnlockReward(ShopBtnType::Bazuka); }
    void OnTryCharacterskin_GiveReward() { GiveTryReward(ShopBtnType::Character); }
    void OnTrySniperskin_GiveReward() { GiveTryReward(ShopBtnType::Sniper); }
    void OnTryRifleskin_GiveReward() { GiveTryReward(ShopBtnType::Rifle); }
    void OnTryBazukaskin_GiveReward() { GiveTryReward(ShopBtnType::Bazuka); }

    // The category's record and in-use index.
    ShopRefrenceSettings& Settings(ShopBtnType type);
    int& InUseIndex(ShopBtnType type);

private:
    void Preview(ShopBtnType type, BtnShopDataSet* tile);
    void ApplyPreview(ShopBtnType type, int id);
    void Equip(ShopBtnType type);
    void Buy(ShopBtnType type);
    void RequestVideo(ShopBtnType type, bool tryVideo);
    void GiveUnlockReward(ShopBtnType type);
    void GiveTryReward(ShopBtnType type);
    void LoadCategory(ShopBtnType type);
    bool& TryFlag(ShopBtnType type);
    BtnShopDataSet* RequestingTile(ShopBtnType type, std::array<int, 4>& pending);
    void ApplyCharacter(int index);
    void ResetShowcaseCamera();
    engine::GameObject* Screen() const;
    engine::Routine ReloadAfterTry();

    // The tile that asked for the rewarded video of each category, so its payout goes to it
    // even when the selection has moved meanwhile; -1: none asked.
    std::array<int, 4> pendingUnlock_{-1, -1, -1, -1};
    std::array<int, 4> pendingTry_{-1, -1, -1, -1};
};

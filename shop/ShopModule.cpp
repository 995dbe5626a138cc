/*
 * Describes the shop's enums, records and components to the engine's registry so that scene data
 * can refer to them by name. The single function starts with the enums, goes on to the plain
 * records and ends with the components built on them. Each entry pairs a string with a pointer to
 * a member; the compiler checks the pointer but not the string, so a slip in a string still
 * builds.
 */
#include "shop/ShopModule.h"

#include "combat/PlayerMovemet.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "shop/BtnShopDataSet.h"
#include "shop/CameraRotate.h"
#include "shop/RewardSystemManager.h"
#include "shop/ShopHandler.h"
#include "shop/WeaponRotate_blocker_script.h"

using namespace engine;

// The body has no guard: a second call runs each registration again, so the promise that repeating
// is harmless rests on the Register functions. The short aliases are local and only shorten the
// member pointers.
void RegisterShopTypes() {
    // The numbers repeat those of ShopBtnType by hand, so a value added or moved there must be
    // changed here too. Sniper is 1 and Rifle 0; GunType has another order, so its numbers cannot
    // stand in for these.
    RegisterEnum<ShopBtnType>({{"Rifle", 0}, {"Sniper", 1}, {"Bazuka", 2}, {"Character", 3}});
    // RewardUnlock and RewardUnlockOnly offer the same thing but stay two entries, 2 and 3, so
    // data can use either name.
    RegisterEnum<ShopBtnBuyCase>(
        {{"CashAndRewardUnlock", 0}, {"CashAndTry", 1}, {"RewardUnlock", 2}, {"RewardUnlockOnly", 3}});

    using R = ShopRefrenceSettings;
    // All members of the struct are listed; one added later stays unknown to scene data until it
    // gets a line here. The order inside ShopBtns matters, since tile i carries BtnId i: the third
    // tile in the list has BtnId 2.
    RegisterStruct<R>("ShopRefrenceSettings")
        .Field("ShopBtns", &R::ShopBtns)
        .Field("SelectedShopBtns", &R::SelectedShopBtns)
        .Field("BtnBuy", &R::BtnBuy)
        .Field("BtnBuyText", &R::BtnBuyText)
        .Field("BtnEquip", &R::BtnEquip)
        .Field("BtnEquipText", &R::BtnEquipText)
        .Field("OnEquipString", &R::OnEquipString)
        .Field("OnEquippedString", &R::OnEquippedString)
        .Field("BtnRewardRewardUnlock", &R::BtnRewardRewardUnlock)
        .Field("BtnRewardTextRewardUnlock", &R::BtnRewardTextRewardUnlock)
        .Field("BtnRewardTry", &R::BtnRewardTry)
        .Field("BtnRewardTextTry", &R::BtnRewardTextTry)
        .Field("BtnRewardRewardUnlockOnly", &R::BtnRewardRewardUnlockOnly)
        .Field("BtnRewardTextRewardUnlockOnly", &R::BtnRewardTextRewardUnlockOnly);

    using P = PlayerChracterSettings;
    // UsePlayerCharacter picks these records by list position, so moving an entry in the data
    // changes which outfit a stored index selects. It uses the model, the animator and the three
    // weapon models, but not name.
    RegisterStruct<P>("PlayerChracterSettings")
        .Field("name", &P::name)
        .Field("Character", &P::Character)
        .Field("CharacterAnimator", &P::CharacterAnimator)
        .Field("SniperModel", &P::SniperModel)
        .Field("RifleModel", &P::RifleModel)
        .Field("BazukaModel", &P::BazukaModel);

    using C = CharacterShowCasings;
    RegisterStruct<C>("CharacterShowCasings").Field("NameText", &C::NameText).Field("ShowCaseImage", &C::ShowCaseImage);
    using CI = CharacterShowCasingsInfo;
    RegisterStruct<CI>("CharacterShowCasingsInfo")
        .Field("NameToShow", &CI::NameToShow)
        .Field("SpriteToShow", &CI::SpriteToShow);

    using B = BtnShopDataSet;
    // Only fields are registered, so this table offers no tile method to call by name. The state
    // images and colors each come as selected, unlocked and locked, so a further state needs an
    // entry in both groups.
    RegisterComponent<B>("BtnShopDataSet")
        .Field("BtnType", &B::BtnType)
        .Field("BtnId", &B::BtnId)
        .Field("BtnName", &B::BtnName)
        .Field("BtnSprite", &B::BtnSprite)
        .Field("BtnPrice", &B::BtnPrice)
        .Field("RewardUnlockValue", &B::RewardUnlockValue)
        .Field("BuyBtnType", &B::BuyBtnType)
        .Field("BtnNameText", &B::BtnNameText)
        .Field("BtnSpriteImage", &B::BtnSpriteImage)
        .Field("BtnBaseImage", &B::BtnBaseImage)
        .Field("BtnLockImageBase", &B::BtnLockImageBase)
        .Field("BtnGlowImage", &B::BtnGlowImage)
        .Field("BtnPriceText", &B::BtnPriceText)
        .Field("SelectedImage", &B::SelectedImage)
        .Field("UnLockedImage", &B::UnLockedImage)
        .Field("LockedImage", &B::LockedImage)
        .Field("SelectedColor", &B::SelectedColor)
        .Field("UnLockedColor", &B::UnLockedColor)
        .Field("LockedColor", &B::LockedColor)
        .Field("IsSelected", &B::IsSelected)
        .Field("IsLocked", &B::IsLocked);

    using S = ShopHandler;
    // The skin methods form a grid: equip, buy, reward and try, each for character, sniper, rifle
    // and bazuka, which makes 16 names. A new category needs one in each of the four groups,
    // besides its own panel, button and ShopRefrence fields. The strings keep the members' exact
    // spelling, down to the small s in OnEquipSniperskin.
    RegisterComponent<S>("ShopHandler")
        .Field("ShopScreen", &S::ShopScreen)
        .Field("MainMenuScreen", &S::MainMenuScreen)
        .Field("PlayerCamera", &S::PlayerCamera)
        .Field("ShopCamera", &S::ShopCamera)
        .Field("Shop3DBase", &S::Shop3DBase)
        .Field("CharacterModel", &S::CharacterModel)
        .Field("RifleModel", &S::RifleModel)
        .Field("SniperModel", &S::SniperModel)
        .Field("BazukaModel", &S::BazukaModel)
        .Field("SniperPanalButton", &S::SniperPanalButton)
        .Field("RiflePanalButton", &S::RiflePanalButton)
        .Field("BazukaPanalButton", &S::BazukaPanalButton)
        .Field("CharacterPanalButton", &S::CharacterPanalButton)
        .Field("SniperPanal", &S::SniperPanal)
        .Field("RiflePanal", &S::RiflePanal)
        .Field("BazukaPanal", &S::BazukaPanal)
        .Field("CharacterPanal", &S::CharacterPanal)
        .Field("playerMovemetScript", &S::playerMovemetScript)
        .Field("CashLowBase", &S::CashLowBase)
        .Field("TestBuyMode", &S::TestBuyMode)
        .Field("CharacterSkinShopRefrence", &S::CharacterSkinShopRefrence)
        .Field("SniperSkinShopRefrence", &S::SniperSkinShopRefrence)
        .Field("RifleSkinShopRefrence", &S::RifleSkinShopRefrence)
        .Field("BazukaSkinShopRefrence", &S::BazukaSkinShopRefrence)
        .Field("CharacterSkins", &S::CharacterSkins)
        .Field("SniperMats", &S::SniperMats)
        .Field("RifleMats", &S::RifleMats)
        .Field("BazukaMats", &S::BazukaMats)
        .Field("SniperGunParts", &S::SniperGunParts)
        .Field("RifleGunParts", &S::RifleGunParts)
        .Field("BazukaGunParts", &S::BazukaGunParts)
        .Field("SniperScopes", &S::SniperScopes)
        .Field("SniperScopeImage", &S::SniperScopeImage)
        .Field("PlayerChracters", &S::PlayerChracters)
        .Method("IniAllValues", &S::IniAllValues)
        .Method("OnShopBtnClick", &S::OnShopBtnClick)
        .Method("OpenShopEvent", &S::OpenShopEvent)
        .Method("OnBtnCloseClick", &S::OnBtnCloseClick)
        .Method("ShopPanalChanger", &S::ShopPanalChanger)
        .Method("CloseCashLow", &S::CloseCashLow)
        .Method("OnEquipCharacterskin", &S::OnEquipCharacterskin)
        .Method("OnEquipSniperskin", &S::OnEquipSniperskin)
        .Method("OnEquipRifleskin", &S::OnEquipRifleskin)
        .Method("OnEquipBazukaskin", &S::OnEquipBazukaskin)
        .Method("OnBtnBuyCharacterskin", &S::OnBtnBuyCharacterskin)
        .Method("OnBtnBuySniperskin", &S::OnBtnBuySniperskin)
        .Method("OnBtnBuyRifleskin", &S::OnBtnBuyRifleskin)
        .Method("OnBtnBuyBazukaskin", &S::OnBtnBuyBazukaskin)
        .Method("OnRewardCharacterskin", &S::OnRewardCharacterskin)
        .Method("OnRewardSniperskin", &S::OnRewardSniperskin)
        .Method("OnRewardRifleskin", &S::OnRewardRifleskin)
        .Method("OnRewardBazukaskin", &S::OnRewardBazukaskin)
        .Method("OnTryCharacterskin", &S::OnTryCharacterskin)
        .Method("OnTrySniperskin", &S::OnTrySniperskin)
        .Method("OnTryRifleskin", &S::OnTryRifleskin)
        .Method("OnTryBazukaskin", &S::OnTryBazukaskin);

    // WeaponRotate_blocker_script calls ToSetCanRotate directly in C++, and this entry also
    // exposes it by name. Renaming the member makes the compiler point to the first use, but not
    // to names kept in data.
    RegisterComponent<CameraRotate>("CameraRotate")
        .Field("cameraRotateSpeed", &CameraRotate::cameraRotateSpeed)
        .Field("simplerotate", &CameraRotate::simplerotate)
        .Field("vehicleRoot", &CameraRotate::vehicleRoot)
        .Field("IsRotate", &CameraRotate::IsRotate)
        .Field("canrotate", &CameraRotate::canrotate)
        .Method("ResetGunShowCamera", &CameraRotate::ResetGunShowCamera)
        .Method("ToSetCanRotate", &CameraRotate::ToSetCanRotate);

    // The class declares no fields, so only its two handlers are listed. They work as a pair:
    // IsIntriggered passes false to the camera and IsOuttriggered passes true, so wiring up just
    // the first would leave turning switched off.
    RegisterComponent<WeaponRotate_blocker_script>("WeaponRotate_blocker_script")
        .Method("IsIntriggered", &WeaponRotate_blocker_script::IsIntriggered)
        .Method("IsOuttriggered", &WeaponRotate_blocker_script::IsOuttriggered);

    using M = RewardSystemManager;
    // The weapon lists are spelled with an underscore here, Sniper_Mats against SniperMats in
    // ShopHandler, so entries cannot be copied between the two components unchanged. They are also
    // separate lists: index 2 means the same skin in both only while both keep the same order.
    RegisterComponent<M>("RewardSystemManager")
        .Field("CharactersToShow", &M::CharactersToShow)
        .Field("playerMovemetScript", &M::playerMovemetScript)
        .Field("PlayerChracters", &M::PlayerChracters)
        .Field("CharactersShowCases", &M::CharactersShowCases)
        .Field("CharactersShowCaseInfos", &M::CharactersShowCaseInfos)
        .Field("RewardScreen_Chracters", &M::RewardScreen_Chracters)
        .Field("Sniper_GunParts", &M::Sniper_GunParts)
        .Field("Sniper_Mats", &M::Sniper_Mats)
        .Field("Sniper_ScopeImage", &M::Sniper_ScopeImage)
        .Field("Sniper_Scopes", &M::Sniper_Scopes)
        .Field("Rifle_GunParts", &M::Rifle_GunParts)
        .Field("Rifle_Mats", &M::Rifle_Mats)
        .Field("Bazuka_GunParts", &M::Bazuka_GunParts)
        .Field("Bazuka_Mats", &M::Bazuka_Mats)
        .Field("RewardScreen", &M::RewardScreen)
        .Field("GunNameText", &M::GunNameText)
        .Field("Sniper_ModelOnUI", &M::Sniper_ModelOnUI)
        .Field("Rifle_ModelOnUI", &M::Rifle_ModelOnUI)
        .Field("Bazuka_ModelOnUI", &M::Bazuka_ModelOnUI)
        .Field("KeepRewardScreen", &M::KeepRewardScreen)
        .Field("RewardTypeText", &M::RewardTypeText)
        .Field("ShowRewardImage", &M::ShowRewardImage)
        .Field("TryItemWas", &M::TryItemWas)
        .Field("UnpaidVideoGrace", &M::UnpaidVideoGrace)
        .Method("InitilizingMatsAndSkins", &M::InitilizingMatsAndSkins)
        .Method("ShowUi_Sniper", &M::ShowUi_Sniper)
        .Method("ShowUi_Rifle", &M::ShowUi_Rifle)
        .Method("ShowUi_Bazuka", &M::ShowUi_Bazuka)
        .Method("ShowUi_Character", &M::ShowUi_Character)
        .Method("OnRewardBtn", &M::OnRewardBtn)
        .Method("OnCloseBtn", &M::OnCloseBtn)
        .Method("ShowKeepReward", &M::ShowKeepReward)
        .Method("HideKeepReward", &M::HideKeepReward)
        .Method("OnKeepRewardBtn", &M::OnKeepRewardBtn)
        .Method("OnCloseKeepRewardBtn", &M::OnCloseKeepRewardBtn);
}

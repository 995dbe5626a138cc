/*
 * Describes the mission components and their lighting data to the engine by name.
 * RegisterMissionTypes is the entry point and runs three steps: the lighting structs with their
 * loader, the level components, and the controller. It then declares which component each of the
 * two mission scenes must contain. No mission logic runs here: a Field ties a string to a data
 * member and a Method ties one to a member function, so a renamed member needs its entry changed
 * too.
 */
#include "mission/MissionModule.h"

#include "engine/render/Light.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Register.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animation.h"
#include "frontend/MainMenuHnadler.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelHolder.h"
#include "mission/LevelStartScript.h"
#include "mission/LevelTesterSystem.h"
#include "mission/LightSettingsCostum.h"
#include "progression/CoinExplosionUIScript.h"
#include "progression/MissionCompleteScript.h"
#include "progression/MissionFailedScript.h"
#include "progression/KeyRewardsManager.h"
#include "shop/ShopHandler.h"

#include "combat/FollowCam_Script.h"
#include "combat/PlayerCameraRotation.h"
#include "combat/PlayerMovemet.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

namespace {

// The strings match the keys of the JSON sample in LightSettingsCostum.h, so changing one here
// would leave existing lighting files with a key that no longer fits. LightSettingsCostum itself
// gets only a loader, which leaves the outer EvnLightSettings object to its Load function.
void RegisterLighting() {
    RegisterStruct<MySunSettigns>("MySunSettigns")
        .Field("SunColor", &MySunSettigns::SunColor)
        .Field("SunColorIntensity", &MySunSettigns::SunColorIntensity);
    RegisterStruct<MyLightSettings>("MyLightSettings")
        .Field("SkyBoxMat", &MyLightSettings::SkyBoxMat)
        .Field("SkyBoxColorIntensity", &MyLightSettings::SkyBoxColorIntensity)
        .Field("SunSettingsRed", &MyLightSettings::SunSettingsRed)
        .Field("SunSettingsBlue", &MyLightSettings::SunSettingsBlue)
        .Field("SunSettingsYellow", &MyLightSettings::SunSettingsYellow)
        .Field("IsFogOn", &MyLightSettings::IsFogOn)
        .Field("FogColor", &MyLightSettings::FogColor)
        .Field("FogStart", &MyLightSettings::FogStart)
        .Field("FogEnd", &MyLightSettings::FogEnd)
        .Field("Exposure", &MyLightSettings::Exposure)
        .Field("Shadows", &MyLightSettings::Shadows);
    // Folder and extension frame the asset name: "beach" stands for lighting/beach.json. Bad data
    // in such a file makes Load throw a SceneError that names the file and field.
    Assets::RegisterLoader<LightSettingsCostum>("lighting", ".json", &LightSettingsCostum::Load);
}

void RegisterLevels() {
    auto level = RegisterComponent<LevelStartScript>("LevelStartScript");
    // TotalEnemies is the one field here with a bound: AtLeast(0) admits 0 but not -1.
    // StartGameOnce has no entry; it is static, so an ordinary member pointer cannot name it.
    // LoadSceneCallBack has none either, as Update's load callback calls it directly.
    level.Field("gunType", &LevelStartScript::gunType)
        .Field("Environment", &LevelStartScript::Environment)
        .Field("EnviromentScenePatches", &LevelStartScript::EnviromentScenePatches)
        .Field("PlayerPosition", &LevelStartScript::PlayerPosition)
        .Field("PlayerIsChildOfPos", &LevelStartScript::PlayerIsChildOfPos)
        .Field("HasCutscene", &LevelStartScript::HasCutscene)
        .Field("IsLastkill", &LevelStartScript::IsLastkill)
        .Field("TotalEnemies", &LevelStartScript::TotalEnemies, AtLeast(0))
        .Field("PitchAngle", &LevelStartScript::PitchAngle)
        .Field("GameStartDialouge", &LevelStartScript::GameStartDialouge)
        .Field("GameDefeatDialouge", &LevelStartScript::GameDefeatDialouge)
        .Field("IsBossLevel", &LevelStartScript::IsBossLevel)
        .Field("IsWaterType", &LevelStartScript::IsWaterType)
        .Field("CostumLightSettings", &LevelStartScript::CostumLightSettings)
        .Field("RedSun", &LevelStartScript::RedSun)
        .Field("BlueSun", &LevelStartScript::BlueSun)
        .Field("YellowSun", &LevelStartScript::YellowSun)
        .Method("TurnOffLevelSounds", &LevelStartScript::TurnOffLevelSounds)
        .Method("SetLightData", &LevelStartScript::SetLightData)
        .Method("FindPlayer", &LevelStartScript::FindPlayer);
    // Uses the same handle, so LevelSound joins the LevelStartScript registration above;
    // TurnOffLevelSounds works through this list.
    level.Field("LevelSound", &LevelStartScript::LevelSound);

    // The order of LevelEvnOns carries meaning: element 0 is mission 1, so sorting or inserting
    // entries renumbers the missions after that point. TestModeLevelToCheck is one-based too.
    // Choose and GetNextLevelGunType return their results to C++ callers and have no entry.
    RegisterComponent<LevelHolder>("LevelHolder")
        .Field("LevelEvnOns", &LevelHolder::LevelEvnOns)
        .Field("LevelToLoadIs", &LevelHolder::LevelToLoadIs)
        .Field("RandomLevelEvnOns", &LevelHolder::RandomLevelEvnOns)
        .Field("RandomLevelToLoadIs", &LevelHolder::RandomLevelToLoadIs)
        .Field("IsTestMode", &LevelHolder::IsTestMode)
        .Field("TestModeLevelToCheck", &LevelHolder::TestModeLevelToCheck)
        .Method("SelectMissionNumberToActivate", &LevelHolder::SelectMissionNumberToActivate)
        .Method("RandomSelectMissionNumberToActivate", &LevelHolder::RandomSelectMissionNumberToActivate);

    // OnTestLevelSlider is the one method here that takes an argument, a float; the other handlers
    // take none. CheckIfLevelAvaiable is not registered.
    RegisterComponent<LevelTesterSystem>("LevelTesterSystem")
        .Field("BtnTestStart", &LevelTesterSystem::BtnTestStart)
        .Field("BtnClose", &LevelTesterSystem::BtnClose)
        .Field("ErrorText", &LevelTesterSystem::ErrorText)
        .Field("TestLevelSlider", &LevelTesterSystem::TestLevelSlider)
        .Field("LevelNumber", &LevelTesterSystem::LevelNumber)
        .Field("ShowTestBase", &LevelTesterSystem::ShowTestBase)
        .Field("LevelNotToShow", &LevelTesterSystem::LevelNotToShow)
        .Field("TestLevelId", &LevelTesterSystem::TestLevelId)
        .Method("SetShowPanal", &LevelTesterSystem::SetShowPanal)
        .Method("OnBtnTestStart", &LevelTesterSystem::OnBtnTestStart)
        .Method("OnBtnClose", &LevelTesterSystem::OnBtnClose)
        .Method("OnTestLevelSlider", &LevelTesterSystem::OnTestLevelSlider);
}

void RegisterController() {
    using G = GameSceneData_Script;
    auto c = RegisterComponent<G>("GameSceneData_Script");
    // TotalEnemies and TotalHeadShots may not be set below 0. An authored TotalEnemies lasts only
    // until LevelStartScript::LoadSceneCallBack overwrites it with the mission's count. The
    // methods listed take nothing, one bool or one int; those that need a Damage, an object
    // pointer or two arguments, such as PlayerHurt and AlertText, have no entry.
    c.Field("levelStartScript", &G::levelStartScript)
        .Field("PlayerObj", &G::PlayerObj)
        .Field("PlayerModel", &G::PlayerModel)
        .Field("IsPlayerChildType", &G::IsPlayerChildType)
        .Field("AllEnemiesAlert", &G::AllEnemiesAlert)
        .Field("PlayerUI", &G::PlayerUI)
        .Field("HurtUIAnimtion", &G::HurtUIAnimtion)
        .Field("VictoryScreen", &G::VictoryScreen)
        .Field("DefeatScreen", &G::DefeatScreen)
        .Field("RateUsPopUp", &G::RateUsPopUp)
        .Field("RifleUnlockPopUp", &G::RifleUnlockPopUp)
        .Field("BazukaUnlockPopUp", &G::BazukaUnlockPopUp)
        .Field("HealthImage", &G::HealthImage)
        .Field("TotalEnemies", &G::TotalEnemies, AtLeast(0))
        .Field("PlayerControlCanvas", &G::PlayerControlCanvas)
        .Field("ALertObj", &G::ALertObj)
        .Field("HeadShot", &G::HeadShot)
        .Field("EnemiesCount", &G::EnemiesCount)
        .Field("TotalHeadShots", &G::TotalHeadShots, AtLeast(0))
        .Field("Level", &G::Level)
        .Field("MissionOver", &G::MissionOver)
        .Field("ShowDamageIdicator", &G::ShowDamageIdicator)
        .Field("ShowDamageIdicatorIfNotInSight", &G::ShowDamageIdicatorIfNotInSight)
        .Field("GameStartShowCaseText", &G::GameStartShowCaseText)
        .Field("GameDefeatShowCaseText", &G::GameDefeatShowCaseText)
        .Field("ShowImageOfChracter", &G::ShowImageOfChracter)
        .Field("ShowCharacterSprites", &G::ShowCharacterSprites)
        .Field("BtnShop", &G::BtnShop)
        .Field("IsShopBtnShowing", &G::IsShopBtnShowing)
        .Field("IsRateUsPopUpShowing", &G::IsRateUsPopUpShowing)
        .Field("mainMenu", &G::mainMenu)
        .Field("freeCashCoinExplosion", &G::freeCashCoinExplosion)
        .Field("missionCompleteScript", &G::missionCompleteScript)
        .Field("missionFailedScript", &G::missionFailedScript)
        .Field("shopHandler", &G::shopHandler)
        .Field("keyRewardsManager", &G::keyRewardsManager)
        .Method("CheckForMissionComplete", &G::CheckForMissionComplete)
        .Method("MissionComplete", &G::MissionComplete)
        .Method("MissionFailed", &G::MissionFailed)
        .Method("PlayerUIToggle", &G::PlayerUIToggle)
        .Method("ShowHeadShot", &G::ShowHeadShot)
        .Method("StartShootingForCarAndHeli", &G::StartShootingForCarAndHeli)
        .Method("NextButton", &G::NextButton)
        .Method("NextScenCall", &G::NextScenCall)
        .Method("NS", &G::NS)
        .Method("UnlockNewWeaponOK", &G::UnlockNewWeaponOK)
        .Method("SetShopBtn", &G::SetShopBtn)
        .Method("SetRateUsPopUp", &G::SetRateUsPopUp)
        .Method("SetImageOfShowCharacter", &G::SetImageOfShowCharacter)
        .Method("FreeCashVideoButton", &G::FreeCashVideoButton)
        .Method("GiveFreeCash", &G::GiveFreeCash);
    // These references to the combat components go through the same handle, so they belong to the
    // same component as the fields above.
    c.Field("PlayerMovenet_Script", &G::PlayerMovenet_Script)
        .Field("playerCameraRotation", &G::playerCameraRotation)
        .Field("followCam", &G::followCam);
}

}  // namespace

// The three helpers are local to this file, so a new mission type takes effect only if its
// registration is reached from here.
void RegisterMissionTypes() {
    RegisterLighting();
    RegisterLevels();
    RegisterController();
    // Without these the level or the mission could never start.
    SceneManager::Require("All_Evns", "LevelHolder", "no environment would be picked for the mission");
    // The last argument states the consequence of a missing component. Here
    // GameSceneData_Script::instance would be empty, and LoadSceneCallBack would log an error and
    // return before handing over the enemy count, weapon type or player position.
    SceneManager::Require("Controller", "GameSceneData_Script", "the mission would have no controller");
}

/*
 * Runs a mission from start to result screen. Enemy deaths count down to MissionComplete and
 * lethal damage leads to MissionFailed; MissionOver lets only the first of the two take effect.
 * Each ending hides the player UI and starts a delayed routine for the result screen, music and
 * interstitial. The buttons there lead through NextButton and NextScenCall to a reload of the
 * level scene. Player and enemy components are reached through the links functions.
 */
#include "mission/GameSceneData_Script.h"

#include "combat/DI_System.h"
#include "mediation/CustomAdsScript.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuHnadler.h"
#include "frontend/SoundManagerScript.h"
#include "mission/CombatLinks.h"
#include "mission/LevelStartScript.h"
#include "mission/MissionScenes.h"
#include "mission/SavedProgress.h"
#include "progression/CoinExplosionUIScript.h"
#include "progression/PopShowManager.h"
#include "shop/ShopHandler.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

engine::Ref<GameSceneData_Script> GameSceneData_Script::instance;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Music of one of the service's slots; nothing while there is no service.
void PlayMusic(SoundManagerScript::Clip SoundManagerScript::*slot) {
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlayMusic(s->*slot);
}
}  // namespace

void GameSceneData_Script::Awake() {
    // The first instance keeps the slot; a second one does not replace it.
    if (!instance) instance = this;
    // Known before any Start of the controller scene runs (the main menu shows it).
    Level = SavedProgress::SaturatingAdd(SavedProgress::CurrentLevel(), 1);
}

void GameSceneData_Script::Start() {
    AllEnemiesAlert = false;
    PlayMusic(&SoundManagerScript::GP_Music);
    Level = SavedProgress::SaturatingAdd(SavedProgress::CurrentLevel(), 1);
    // Only marked as done when there is a shop to open.
    ShopHandler* shop = shopHandler ? shopHandler.get() : ShopHandler::instance.get();
    const CustomAdsScript* facade = CustomAdsScript::Instance.get();
    // Opens the shop once, on level 8. The saved flag is set before the shop opens, so a later
    // start on the same level does not open it again.
    if (Level == 8 && facade && facade->ShowShop && shop && GetInt(SavedProgress::ShopIsBeingOpened, 0) == 0) {
        SetInt(SavedProgress::ShopIsBeingOpened, 1);
        shop->IniAllValues();
        shop->OnShopBtnClick();
    }
    SetActive(PlayerControlCanvas, false);
}

void GameSceneData_Script::Update() {
    if (!HealthImage) return;
    const links::PlayerHealth h = links::ReadPlayerHealth(*this);
    // The fill is a fraction: 25 of 100 gives 0.25. The check on max avoids a division by zero,
    // and without a player the bar keeps its last value.
    if (h.present && h.max > 0) HealthImage->fillAmount = h.current / h.max;
}

void GameSceneData_Script::CheckForMissionComplete() {
    if (MissionOver) return;
    engine::Log::Info("Dead");
    // Counted only while the mission runs. The test below is <= 0, so a count that started at 0
    // also completes the mission on the first death.
    --TotalEnemies;
    if (TotalEnemies <= 0) MissionComplete();
}

void GameSceneData_Script::MissionComplete() {
    if (MissionOver) return;
    // Set before anything else, so a later death, hit or failure call returns at its own check and
    // cannot start a second ending.
    MissionOver = true;
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->SendLevel_EndWin("normal");
    if (levelStartScript) levelStartScript->TurnOffLevelSounds();
    PlayerUIToggle(false);
    // Saved before any result screen: quitting during the victory sequence keeps the progress.
    SetInt(SavedProgress::Level, Level);
    // Raised only after the save: winning level 8 stores 8 and leaves Level at 9. Everything on
    // the way out of a won mission therefore sees the number of the next level.
    Level = SavedProgress::SaturatingAdd(Level, 1);
    StartCoroutine(VictoryRoutine());
}

// The victory screen comes after 2.3 s, the key animation's length and 1 s more, so 3.3 s in all
// when there is no pop-up manager.
engine::Routine GameSceneData_Script::VictoryRoutine() {
    co_await engine::WaitForSeconds{2.3f};
    PopShowManager* pops = PopShowManager::instance.get();
    const float keyAnimation = pops ? pops->ShouldAddKey(Level) : 0.0f;
    co_await engine::WaitForSeconds{keyAnimation};
    co_await engine::WaitForSeconds{1.0f};
    SetActive(VictoryScreen, true);
    PlayMusic(&SoundManagerScript::MissionComplete_Music);
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->ShowIntersitial(InterstitialType::Mediation, false, false);
}

// Unlike a win, a defeat neither saves nor raises Level, so the same level is played again.
void GameSceneData_Script::MissionFailed() {
    if (MissionOver) return;
    MissionOver = true;
    if (levelStartScript) levelStartScript->TurnOffLevelSounds();
    PlayerUIToggle(false);
    StartCoroutine(DefeatRoutine());
}

engine::Routine GameSceneData_Script::DefeatRoutine() {
    co_await engine::WaitForSeconds{3.0f};
    PlayMusic(&SoundManagerScript::MissionFailed_Music);
    SetActive(DefeatScreen, true);
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) {
        ads->SendLevel_EndLose("normal");
        ads->ShowIntersitial(InterstitialType::Mediation, false, false);
    }
}

void GameSceneData_Script::PlayerHurt(Damage damage) {
    if (MissionOver) return;
    const links::PlayerHealth h = links::ReadPlayerHealth(*this);
    // The test for health at or below 0 matters during the death sequence: further hits must not
    // call KillPlayer a second time.
    if (!h.present || h.invulnerable || h.current <= 0) return;
    if (HurtUIAnimtion) HurtUIAnimtion->Play();
    // DamagePlayer subtracts and returns what is left, so the hit that brings the health to 0 or
    // below also starts the death.
    if (links::DamagePlayer(*this, damage.damage) <= 0) links::KillPlayer(*this);
}

// An indicator is created only when the feature is on and, if ShowDamageIdicatorIfNotInSight is
// set, the attacker is out of view. Both DI_System hooks can be empty, so each is tested before
// its call.
void GameSceneData_Script::DI_Register(engine::Transform* EnemyTransform) {
    if (!ShowDamageIdicator) return;
    // Without an enabled indicator system nothing can see the attacker: it counts as out of sight.
    if (ShowDamageIdicatorIfNotInSight && DI_System::CheckIfObjectInSight && DI_System::CheckIfObjectInSight(EnemyTransform))
        return;
    if (DI_System::CreateIndicator) DI_System::CreateIndicator(EnemyTransform);
}

void GameSceneData_Script::SetPlayerPosition(engine::Transform* pos, bool IsChild) {
    if (!pos || !PlayerObj) {
        engine::Log::Error("<color=red>SetPlayerPosition: no player position or no player object</color>");
        return;
    }
    PlayerObj->transform()->SetPositionAndRotation(pos->position(), pos->rotation());
    const float yaw = pos->eulerAngles().y;
    // The look range is 90 degrees to each side of the spawn direction and is not wrapped: a yaw
    // of 350 gives limits of 260 and 440.
    links::SetLookYaw(*this, yaw, yaw - 90.0f, yaw + 90.0f);
    if (IsChild) {
        // Remembered for ChangeModel, which must turn root motion off on a model swapped in later
        // too, so that its animation does not move it away from the parent.
        IsPlayerChildType = true;
        PlayerObj->transform()->SetParent(pos);
        links::DisableRootMotion(PlayerModel.get());
    }
}

void GameSceneData_Script::ChangeModel(engine::GameObject* PlayerModelX) {
    PlayerModel = PlayerModelX;
    if (IsPlayerChildType) links::DisableRootMotion(PlayerModelX);
}

// Transparency alone would leave invisible controls that still take touches, so interaction,
// raycast blocking and the raycaster are switched together with it.
void GameSceneData_Script::PlayerUIToggle(bool Value) {
    for (auto& group : PlayerUI) {
        engine::CanvasGroup* g = group.get();
        if (!g) continue;
        g->alpha = Value ? 1.0f : 0.0f;
        g->interactable = Value;
        g->blocksRaycasts = Value;
        if (auto* raycaster = g->GetComponent<engine::GraphicRaycaster>()) raycaster->setEnabled(Value);
    }
}

void GameSceneData_Script::AlertText(const std::string& Text, float delay) {
    StartCoroutine(AlertRoutine(Text, delay));
}

// The text is taken by value because the routine is still alive after AlertText has returned.
engine::Routine GameSceneData_Script::AlertRoutine(std::string text, float delay) {
    if (!ALertObj) co_return;
    if (auto* label = ALertObj->GetComponentInChildren<engine::Text>(true)) label->text = text;
    ALertObj->SetActive(true);
    co_await engine::WaitForSeconds{delay};
    SetActive(ALertObj, false);
}

void GameSceneData_Script::ShowHeadShot() {
    if (engine::GameObject* popUp = HeadShot.get()) {
        // Under the template's own parent, so the copy draws on the same canvas.
        engine::GameObject* copy = world().Instantiate(popUp, popUp->transform()->position(), engine::Quat{1, 0, 0, 0},
                                                       popUp->transform()->parent());
        if (copy) copy->SetActive(true);
    }
    // Counted even when there is no pop-up template to copy.
    TotalHeadShots += 1;
}

// Used on level 19 only; on other levels the call leaves the camera and the indicators as they
// are.
void GameSceneData_Script::SetTargetToFollow(engine::Transform* transformX) {
    if (Level != 19) return;
    links::FadeIndicatorHolder(*this, 0.0f);
    links::SetFollowTarget(*this, transformX);
}

void GameSceneData_Script::StartShootingForCarAndHeli() { links::StartVehiclesShooting(); }

void GameSceneData_Script::NextButton() {
    // When the pop-up manager returns true it has taken over, and the scene is not changed here. A
    // weapon pop-up continues through UnlockNewWeaponOK, which calls NextScenCall.
    if (PopShowManager* pops = PopShowManager::instance.get(); pops && pops->CallOnGameEnd(Level)) return;
    NextScenCall();
}

void GameSceneData_Script::NextScenCall() {
    CustomAdsScript* ads = CustomAdsScript::Instance.get();
    // After a win Level is already raised, so 2 means that level 1 was just won or level 2 was
    // lost. Only then does the ad depend on FirstLevelCheck.
    const bool adOn = Level == 2 ? ads && ads->FirstLevelCheck : true;
    if (adOn && ads) ads->AdOnMissionOverButton();
    NS();
}

void GameSceneData_Script::NS() { world().LoadScene(MissionScenes::Level); }

void GameSceneData_Script::UnlockNewWeaponOK() {
    SetActive(RifleUnlockPopUp, false);
    SetActive(BazukaUnlockPopUp, false);
    NextScenCall();
}

void GameSceneData_Script::SetShopBtn(bool Val) {
    SetActive(BtnShop, Val);
    IsShopBtnShowing = Val;
}

void GameSceneData_Script::SetRateUsPopUp(bool Val) {
    SetActive(RateUsPopUp, Val);
    IsRateUsPopUpShowing = Val;
}

void GameSceneData_Script::SetImageOfShowCharacter(int Index) {
    if (!ShowImageOfChracter) return;
    // A bad index is logged and the old portrait stays, instead of a read past the end of the
    // list.
    if (Index < 0 || Index >= static_cast<int>(ShowCharacterSprites.size())) {
        engine::Log::Error("<color=red>SetImageOfShowCharacter: no portrait " + std::to_string(Index) + "</color>");
        return;
    }
    ShowImageOfChracter->sprite = ShowCharacterSprites[Index];
}

void GameSceneData_Script::FreeCashVideoButton() {
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->ShowRewardedVideo(VideoType::OnFreeCash, "OnFreeCash");
}

void GameSceneData_Script::GiveFreeCash() {
    // The cash is added before the label is refreshed, so the label shows the new total.
    SavedProgress::AddCash(1000);
    if (mainMenu) mainMenu->SetCashTextValues();
    if (freeCashCoinExplosion) freeCashCoinExplosion->StartCoin();
}

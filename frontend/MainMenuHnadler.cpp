/*
 * Runs the menu from its intro to the handover to the mission. Start fills in the texts and plays
 * the intro, StartGame sets StartGamePlay and plays the outro, and Update waits for the outro to
 * end, fades the gameplay interface in and then starts the mission's shooting. The two flags keep
 * that order: StartGamePlay opens the fade and IsGamePlayUIShown closes it, so the handover
 * happens once.
 */
#include "frontend/MainMenuHnadler.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frontend/SettingScript.h"
#include "mediation/CustomAdsScript.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelStartScript.h"
#include "mission/SavedProgress.h"
#include "progression/PopShowManager.h"
#include "shop/RewardSystemManager.h"
#include "shop/ShopHandler.h"

void MainMenuHnadler::Start() {
    // The time scale is global, so a value left by the scene before would otherwise carry over
    // into this one.
    engine::Time::setTimeScale(1.0f);
    // The shop opened by the controller at this load (mission 8) stays over a hidden menu.
    const bool shopOpen = shopScript && shopScript->IsOpen();
    if (_animation && !shopOpen) _animation->Play("NewMainMenuIntro");
    const GameSceneData_Script* c = GameSceneData_Script::instance.get();
    if (MissionNumber) MissionNumber->text = "MISSION " + std::to_string(c ? c->Level : 0);
    SetCashTextValues();
    if (shopScript) shopScript->IniAllValues();
    // After the shop, so a try-reward overrides the equipped skins.
    if (RewardSystemManager* showcase = RewardSystemManager::instance.get()) showcase->InitilizingMatsAndSkins();
    StartCoroutine(AppOpenRoutine());
    if (PopShowManager* pops = PopShowManager::instance.get()) pops->CallOnGameStart(c ? c->Level : 0);
    // Assets are shared by the objects that use them and go with the last user: nothing to release.
}

engine::Routine MainMenuHnadler::AppOpenRoutine() {
    // Real time, so a changed time scale cannot stretch the wait: at the pause scale of 0.1 a
    // scaled wait of 2 seconds would last 20.
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->AppOpenForMainMenu(true, 1.5f);
}

void MainMenuHnadler::Update() {
    if (!StartGamePlay || IsGamePlayUIShown) return;
    // The mission's interface and the player's controls come in once the menu has gone, not
    // over it (the controls work from the start button on, as before).
    GameSceneData_Script* mission = GameSceneData_Script::instance.get();
    engine::CanvasGroup* controls =
        mission && mission->PlayerControlCanvas ? mission->PlayerControlCanvas->GetComponent<engine::CanvasGroup>() : nullptr;
    if (_animation && _animation->IsPlaying("NewMainMenuOutro")) {
        // StartGame has already activated the control canvas, so alpha 0 is what keeps it unseen
        // during the outro.
        if (controls) controls->alpha = 0.0f;
        return;
    }
    if (engine::CanvasGroup* g = gameplayUIGroup.get()) {
        // At speed 1 and a frame of 0.02 seconds the step is 0.02, so a fade from 0 takes about 50
        // frames. The min below stops the last step at exactly 1, the value that lets the code
        // after the fade run.
        const float step = GamePlayUIDampingSpeed * engine::Time::deltaTime();
        g->alpha = std::min(1.0f, g->alpha + step);
        if (controls) controls->alpha = g->alpha;
        if (g->alpha < 1.0f) return;
    }
    // Needed when there is no gameplay group: the outro left the controls at 0 and no fade has
    // raised them.
    if (controls) controls->alpha = 1.0f;
    IsGamePlayUIShown = true;
    if (SettingScript* s = settingScript.get()) s->UseAsPause = true;
    if (GameSceneData_Script* c = mission) {
        if (c->levelStartScript && c->levelStartScript->IsBossLevel) c->AlertText("BOSS MISSION", 2.0f);
        c->StartShootingForCarAndHeli();
    }
}

void MainMenuHnadler::StartGame() {
    engine::Log::Info("Calling Event");
    // A second press would replay the outro and report the level start twice.
    if (StartGamePlay) return;
    StartGamePlay = true;
    if (_animation) _animation->Play("NewMainMenuOutro");
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    if (c && c->PlayerControlCanvas) c->PlayerControlCanvas->SetActive(true);
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) {
        ads->SendLevel_Start(c ? c->Level : 0, "normal");
        ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);
    }
}

// Acts only while the intro plays, so a late call cannot put the intro's last pose over the outro.
void MainMenuHnadler::FinishIntro() {
    if (!_animation || !_animation->IsPlaying("NewMainMenuIntro")) return;
    _animation->Evaluate(_animation->GetClipLength("NewMainMenuIntro"));
}

void MainMenuHnadler::SettingPressed() {
    if (MainMenuScreen) MainMenuScreen->SetActive(false);
    if (SettingScreen) SettingScreen->SetActive(true);
}

void MainMenuHnadler::SettingSavePressed() {
    if (MainMenuScreen) MainMenuScreen->SetActive(true);
    if (SettingScreen) SettingScreen->SetActive(false);
}

void MainMenuHnadler::SetCashTextValues() {
    const std::string cash = std::to_string(engine::Prefs::GetInt(SavedProgress::Cash, 0));
    for (auto& label : CashTexts)
        if (label) label->text = cash;
}

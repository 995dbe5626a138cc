/*
 * Drives the start scene in three steps: Update fills the bar, StartUp then waits for the SDK
 * manager to report success, and LoadLevelScene moves on, either directly or after Accept when the
 * policy has not been accepted yet. While the acceptance panel is up, idle ads are blocked.
 */
#include "frontend/Splash.h"

#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/SDKManager.h"
#include "mission/MissionScenes.h"
#include "mission/SavedProgress.h"

void Splash::Start() {
    // The engine has no frame-rate target or screen-sleep setting to ask for.
    fill_ = 0;
    if (engine::Image* bar = LoadingImage.get()) bar->fillAmount = 0;
    IsFinishedLoading = false;
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->StartMediationPlugin();
    SavedProgress::RunFirstLaunchAndCounters();
}

void Splash::Update() {
    if (IsFinishedLoading) return;
    // MoveTowards does not pass its target, so the bar ends at exactly 1; at LoadingSpeed 0.5 that
    // takes two seconds.
    fill_ = engine::math::MoveTowards(fill_, 1.0f, LoadingSpeed * engine::Time::deltaTime());
    if (engine::Image* bar = LoadingImage.get()) bar->fillAmount = fill_;
    if (fill_ < 1.0f) return;
    // Makes later frames return early, so StartUp is started once.
    IsFinishedLoading = true;
    StartCoroutine(StartUp());
}

engine::Routine Splash::StartUp() {
    // The instance is fetched anew at each check, so the manager may appear after the wait has
    // begun.
    co_await engine::WaitUntil{[] {
        SDKManager* m = SDKManager::Instance.get();
        return m && m->AllSDKInitialized == InitializationProcess::Successfull;
    }};
    if (engine::Prefs::GetInt(SavedProgress::PrivacyPolicy, 0) != 0) LoadLevelScene();
    else if (engine::GameObject* panel = PrivacyPolicyPopUp.get()) {
        panel->SetActive(true);
        if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->BlockIdleAd = true;
    }
}

void Splash::OnDestroy() {
    // Lifts the block set with the panel also when the scene ends without Accept.
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->BlockIdleAd = false;
}

void Splash::Accept() {
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->BlockIdleAd = false;
    engine::Prefs::SetInt(SavedProgress::PrivacyPolicy, 1);
    LoadLevelScene();
}

void Splash::PrivacyPolicyLinkClick() {
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->OpenLink_PrivacyPolicy();
}

void Splash::LoadLevelScene() {
    if (levelRequested_) return;
    levelRequested_ = true;
    world().LoadScene(MissionScenes::Level);
}

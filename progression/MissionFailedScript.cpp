/*
 * Pays the defeat reward and lets a rewarded video skip the lost level. The payout advances the
 * stored progress and swaps the restart image for the next one.
 */
#include "progression/MissionFailedScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "mediation/CustomAdsScript.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionScenes.h"
#include "mission/SavedProgress.h"

void MissionFailedScript::Start() { PayOnStart(); }

void MissionFailedScript::StartRewardSystem() { StartReward = true; }

void MissionFailedScript::OnSkipThisLevelClick() {
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->ShowRewardedVideo(VideoType::OnSkipLevel, "OnDefeatSkipLevel");
}

void MissionFailedScript::SkipThisLevel() {
    // The flag is set only once a controller is found, so a call without one uses nothing up.
    if (skipped_) return;
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    if (!c) return;
    skipped_ = true;
    engine::Log::Info("SkipThiaLevel");
    if (VideoButton) VideoButton->interactable = false;
    // The lost mission now counts as passed.
    engine::Prefs::SetInt(SavedProgress::Level, c->Level);
    // Raised after the store is written: losing level 7 stores 7 and moves the controller to 8.
    c->Level += 1;
    if (RestartImage) RestartImage->SetActive(false);
    if (NextImage) NextImage->SetActive(true);
}

void MissionFailedScript::NextButton() {
    // Restores normal speed before the level scene loads.
    engine::Time::setTimeScale(1.0f);
    world().LoadScene(MissionScenes::Level);
}

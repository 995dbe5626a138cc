/*
 * Pays the victory reward, then lets the player add the meter's amount once. An animation event
 * starts the counters; the meter button leads to GiveMeterReward, directly or through a rewarded
 * video.
 */
#include "progression/MissionCompleteScript.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "mediation/CustomAdsScript.h"
#include "mission/GameSceneData_Script.h"
#include "mission/SavedProgress.h"
#include "progression/NeedleScript.h"

void MissionCompleteScript::Start() {
    PayOnStart();
    const GameSceneData_Script* c = GameSceneData_Script::instance.get();
    // After level 1 the meter button is the only way on.
    const bool fromLevelTwo = c && c->Level - 1 > 1;
    if (VideoImage) VideoImage->SetActive(fromLevelTwo);
    if (NextButton) NextButton->SetActive(fromLevelTwo);
}

void MissionCompleteScript::StartRewardSystem() {
    StartReward = true;
    for (auto& image : RewardImages)
        if (image) image->SetActive(true);
    if (_animation) _animation->Play();
}

void MissionCompleteScript::OnVideoButtonClicked() {
    const GameSceneData_Script* c = GameSceneData_Script::instance.get();
    const int level = c ? c->Level : 0;
    // Stopped before anything is paid, so the zone at the click is the one that counts.
    if (_animation) _animation->Stop();
    if (_MultiplierAnimation) _MultiplierAnimation->Stop();
    // Level 2 here means mission 1 was just won: the meter pays without a video and the game moves
    // on by itself, as the next button is hidden.
    if (level == 2) {
        GiveMeterReward();
        Invoke("GotoNextLevel", 2.3f);
        return;
    }
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->ShowRewardedVideo(VideoType::OnVictoryMeterReward, "OnVictoryMeterReward");
}

void MissionCompleteScript::GiveMeterReward() {
    // Lets the meter pay once, however often the payout is reported.
    if (meterPaid_) return;
    meterPaid_ = true;
    const int multiplier = needleScript ? needleScript->Multiplier : 0;
    engine::Log::Info("Increase Reward BY :- " + std::to_string(multiplier) + "x");
    if (VideoButton) VideoButton->interactable = false;
    // With RewardGained at 500 and a meter amount of 1500, 2000 is paid here.
    RewardGained += static_cast<float>(needleScript ? needleScript->Amount : 0);
    // The base reward is paid again together with the meter amount.
    SavedProgress::AddCash(RewardGained);
    ShowCash();
    StartShower();
}

void MissionCompleteScript::GotoNextLevel() {
    if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) c->NextButton();
}

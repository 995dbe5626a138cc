#pragma once
// The defeat screen: pays the mission's cash when it first becomes active, runs the counters
// and offers skipping the lost level by rewarded video.
#include "progression/ResultCounters.h"

class MissionFailedScript : public ResultCounters {
public:
    engine::Ref<engine::GameObject> RestartImage, NextImage;

    void Start() override;

    void StartRewardSystem();  // animation event
    void OnSkipThisLevelClick();
    void SkipThisLevel();      // the rewarded video's payout
    void NextButton();

private:
    bool skipped_ = false;
};

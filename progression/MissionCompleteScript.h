#pragma once
// The victory screen: pays the mission's cash when it first becomes active, runs the counters
// and offers the reward meter by rewarded video.
#include <vector>

#include "progression/ResultCounters.h"

namespace engine {
class Animation;
class RectTransform;
}  // namespace engine

class NeedleScript;

class MissionCompleteScript : public ResultCounters {
public:
    engine::Ref<NeedleScript> needleScript;
    std::vector<engine::Ref<engine::GameObject>> RewardImages;
    engine::Ref<engine::GameObject> VideoImage;
    engine::Ref<engine::GameObject> NextButton;
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Animation> _MultiplierAnimation;
    engine::Ref<engine::RectTransform> Needle;

    void Start() override;

    void StartRewardSystem();  // animation event
    void OnVideoButtonClicked();
    void GiveMeterReward();    // also the rewarded video's payout
    void GotoNextLevel();

private:
    bool meterPaid_ = false;
};

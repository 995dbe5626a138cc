#include "progression/ProgressionModule.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/CoinExplosionUIScript.h"
#include "progression/CoinMovementScript.h"
#include "progression/MissionCompleteScript.h"
#include "progression/MissionFailedScript.h"
#include "progression/NeedleScript.h"

using namespace engine;

void RegisterProgressionTypes() {
    RegisterComponent<CoinMovementScript>("CoinMovementScript")
        .Field("Target", &CoinMovementScript::Target)
        .Field("speed", &CoinMovementScript::speed)
        .Field("isLocal", &CoinMovementScript::isLocal)
        .Field("CanBeDestroyed", &CoinMovementScript::CanBeDestroyed);

    RegisterComponent<CoinExplosionUIScript>("CoinExplosionUIScript")
        .Field("coin", &CoinExplosionUIScript::coin)
        .Field("FinalTarget", &CoinExplosionUIScript::FinalTarget)
        .Field("CoinAmount", &CoinExplosionUIScript::CoinAmount, AtLeast(0))
        .Field("RandomRangeValue", &CoinExplosionUIScript::RandomRangeValue)
        .Field("ExplosionForce", &CoinExplosionUIScript::ExplosionForce)
        .Field("MoveSpeed", &CoinExplosionUIScript::MoveSpeed)
        .Field("MoveDelay", &CoinExplosionUIScript::MoveDelay)
        .Method("StartCoin", &CoinExplosionUIScript::StartCoin);

    RegisterComponent<NeedleScript>("NeedleScript")
        .Field("AmountText", &NeedleScript::AmountText)
        .Field("Amount", &NeedleScript::Amount)
        .Field("Multiplier", &NeedleScript::Multiplier)
        .Method("UpdateMultiplier", &NeedleScript::UpdateMultiplier);

    RegisterComponent<ResultCounters>("ResultCounters")
        .Field("coinExplosion", &ResultCounters::coinExplosion)
        .Field("VideoButton", &ResultCounters::VideoButton)
        .Field("LevelReward", &ResultCounters::LevelReward)
        .Field("HeadShotReward", &ResultCounters::HeadShotReward)
        .Field("LevelRewardText", &ResultCounters::LevelRewardText)
        .Field("HeadShotText", &ResultCounters::HeadShotText)
        .Field("CashText", &ResultCounters::CashText)
        .Field("DampingSpeedLevelReward", &ResultCounters::DampingSpeedLevelReward)
        .Field("DampingSpeedHeadShot", &ResultCounters::DampingSpeedHeadShot)
        .Field("RewardGained", &ResultCounters::RewardGained)
        .Field("TotalHeadShot", &ResultCounters::TotalHeadShot);

    RegisterComponent<MissionCompleteScript>("MissionCompleteScript")
        .Base<ResultCounters>()
        .Field("needleScript", &MissionCompleteScript::needleScript)
        .Field("RewardImages", &MissionCompleteScript::RewardImages)
        .Field("VideoImage", &MissionCompleteScript::VideoImage)
        .Field("NextButton", &MissionCompleteScript::NextButton)
        .Field("_animation", &MissionCompleteScript::_animation)
        .Field("_MultiplierAnimation", &MissionCompleteScript::_MultiplierAnimation)
        .Field("Needle", &MissionCompleteScript::Needle)
        .Method("StartRewardSystem", &MissionCompleteScript::StartRewardSystem)
        .Method("OnVideoButtonClicked", &MissionCompleteScript::OnVideoButtonClicked)
        .Method("GiveMeterReward", &MissionCompleteScript::GiveMeterReward)
        .Method("GotoNextLevel", &MissionCompleteScript::GotoNextLevel);

    RegisterComponent<MissionFailedScript>("MissionFailedScript")
        .Base<ResultCounters>()
        .Field("RestartImage", &MissionFailedScript::RestartImage)
        .Field("NextImage", &MissionFailedScript::NextImage)
        .Method("StartRewardSystem", &MissionFailedScript::StartRewardSystem)
        .Method("OnSkipThisLevelClick", &MissionFailedScript::OnSkipThisLevelClick)
        .Method("SkipThisLevel", &MissionFailedScript::SkipThisLevel)
        .Method("NextButton", &MissionFailedScript::NextButton);
}

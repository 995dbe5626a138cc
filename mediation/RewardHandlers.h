#pragma once
// The game handlers a paid rewarded video is dispatched to, one per VideoType. Each reaches its
// owner through the owner's slot and runs nothing while the owner is absent.
//
// Connected: OnVictoryMeterReward (MissionCompleteScript::GiveMeterReward), OnSkipLevel
// (MissionFailedScript::SkipThisLevel), OnVictoryTryReward (GameSceneData_Script::NS),
// OnFreeCash (GameSceneData_Script::GiveFreeCash), OneMoreKey (KeyRewardsManager through
// GameSceneData_Script::keyRewardsManager) and the eight shop rewards (ShopHandler::instance).
#include "mediation/MediationEnums.h"

// Runs the handler of `type` if its owner exists now; true when a handler ran.
bool RunRewardHandler(VideoType type);

/*
 * Maps a VideoType to the game call that pays its reward. RunRewardHandler picks a helper, and the
 * helper looks its owner up through GameSceneData_Script::instance at the moment of the call. The
 * result tells the caller whether a handler ran, not whether the game call itself succeeded.
 */
#include "mediation/RewardHandlers.h"

#include "mission/GameSceneData_Script.h"
#include "progression/MissionCompleteScript.h"
#include "progression/MissionFailedScript.h"

namespace {

bool VictoryMeter() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    // Two links can be missing, the scene data or its script; either gives false and no reward.
    MissionCompleteScript* s = c ? c->missionCompleteScript.get() : nullptr;
    if (!s) return false;
    s->GiveMeterReward();
    return true;
}

bool SkipLevel() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    MissionFailedScript* s = c ? c->missionFailedScript.get() : nullptr;
    if (!s) return false;
    s->SkipThisLevel();
    return true;
}

bool VictoryTryReward() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    if (!c) return false;
    c->NS();
    return true;
}

bool FreeCash() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    if (!c) return false;
    c->GiveFreeCash();
    return true;
}

// Key cards and the shop: owners not in the game yet.
bool NotConnected() { return false; }

}  // namespace

bool RunRewardHandler(VideoType type) {
    switch (type) {
        // GiveCoins has no handler here, so the caller gets false.
        case VideoType::GiveCoins: return false;
        case VideoType::OnVictoryMeterReward: return VictoryMeter();
        case VideoType::OnSkipLevel: return SkipLevel();
        case VideoType::OnVictoryTryReward: return VictoryTryReward();
        case VideoType::OneMoreKey: return NotConnected();
        case VideoType::OnShopRewardCharacterskin:
        case VideoType::OnShopTryCharacterskin:
        case VideoType::OnShopRewardSniperskin:
        case VideoType::OnShopTrySniperskin:
        case VideoType::OnShopRewardRifleskin:
        case VideoType::OnShopTryRifleskin:
        case VideoType::OnShopRewardBazukaskin:
        case VideoType::OnShopTryBazukaskin: return NotConnected();
        case VideoType::OnFreeCash: return FreeCash();
    }
    // Reached only by a value outside the listed cases, such as a bad cast.
    return false;
}

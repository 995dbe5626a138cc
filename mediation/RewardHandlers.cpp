/*
 * Pays out a watched rewarded video by turning its VideoType into one call on the game object that
 * owns the reward. RunRewardHandler picks the case, and the helpers look their owner up afresh on
 * every call, so no pointer is kept between payouts. The bool that comes back says that a handler
 * was called, not what it granted.
 */
#include "mediation/RewardHandlers.h"

#include "mission/GameSceneData_Script.h"
#include "progression/MissionCompleteScript.h"
#include "progression/KeyRewardsManager.h"
#include "progression/MissionFailedScript.h"
#include "shop/RewardSystemManager.h"
#include "shop/ShopHandler.h"

namespace {

// The script is reached through the scene data, so either one being absent gives false.
bool VictoryMeter() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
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

// Only the scene data is required. It is checked before the showcase is told, so no payment is
// noted that cannot follow; a missing showcase does not stop the payout.
bool VictoryTryReward() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    if (!c) return false;
    // Told first, so the showcase does not take the paid video for an unpaid one.
    if (RewardSystemManager* showcase = RewardSystemManager::instance.get()) showcase->NoteTryRewardPaid();
    c->NS();
    return true;
}

bool FreeCash() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    if (!c) return false;
    c->GiveFreeCash();
    return true;
}

bool OneMoreKey() {
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    KeyRewardsManager* keys = c ? c->keyRewardsManager.get() : nullptr;
    if (!keys) return false;
    keys->OnRewardBtnGiveReward();
    return true;
}

// Takes a pointer to a ShopHandler method, so the eight shop cases share one lookup and null
// check.
bool Shop(void (ShopHandler::*handler)()) {
    ShopHandler* shop = ShopHandler::instance.get();
    if (!shop) return false;
    (shop->*handler)();
    return true;
}

}  // namespace

bool RunRewardHandler(VideoType type) {
    switch (type) {
        // Coins have no handler here, so the caller gets false.
        case VideoType::GiveCoins: return false;
        case VideoType::OnVictoryMeterReward: return VictoryMeter();
        case VideoType::OnSkipLevel: return SkipLevel();
        case VideoType::OnVictoryTryReward: return VictoryTryReward();
        case VideoType::OneMoreKey: return OneMoreKey();
        case VideoType::OnShopRewardCharacterskin: return Shop(&ShopHandler::OnRewardCharacterskin_GiveReward);
        case VideoType::OnShopTryCharacterskin: return Shop(&ShopHandler::OnTryCharacterskin_GiveReward);
        case VideoType::OnShopRewardSniperskin: return Shop(&ShopHandler::OnRewardSniperskin_GiveReward);
        case VideoType::OnShopTrySniperskin: return Shop(&ShopHandler::OnTrySniperskin_GiveReward);
        case VideoType::OnShopRewardRifleskin: return Shop(&ShopHandler::OnRewardRifleskin_GiveReward);
        case VideoType::OnShopTryRifleskin: return Shop(&ShopHandler::OnTryRifleskin_GiveReward);
        case VideoType::OnShopRewardBazukaskin: return Shop(&ShopHandler::OnRewardBazukaskin_GiveReward);
        case VideoType::OnShopTryBazukaskin: return Shop(&ShopHandler::OnTryBazukaskin_GiveReward);
        case VideoType::OnFreeCash: return FreeCash();
    }
    // Reached only by a value outside the cases above.
    return false;
}

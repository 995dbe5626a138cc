#pragma once
// The shop's categories and what a locked tile offers. ShopBtnType orders the weapon classes
// differently from GunType.
#include "combat/CombatTypes.h"

enum class ShopBtnType { Rifle = 0, Sniper = 1, Bazuka = 2, Character = 3 };

enum class ShopBtnBuyCase {
    CashAndRewardUnlock = 0,  // buy, or unlock by videos
    CashAndTry = 1,           // buy, or try for one mission
    RewardUnlock = 2,         // only the videos
    RewardUnlockOnly = 3,     // the same as RewardUnlock
};

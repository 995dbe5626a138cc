#pragma once
// One entry of the key-card reward sequence: cash, more keys, or a weapon skin.
#include <memory>

#include "combat/CombatTypes.h"

namespace engine {
struct Sprite;
}

enum class RewardType { Gold = 0, Key = 1, Gun = 2 };

struct KeyRewardDataSet {
    RewardType RewardIs = RewardType::Gold;
    int GoldAmountToAdd = 0;
    std::shared_ptr<const engine::Sprite> GoldImage;
    int KeyAmountToAdd = 0;
    std::shared_ptr<const engine::Sprite> KeyImage;
    GunType Guntypeis = GunType::Sniper;
    int GunId = 0;  // skin number in that weapon's shop category
    std::shared_ptr<const engine::Sprite> GunImage;
};

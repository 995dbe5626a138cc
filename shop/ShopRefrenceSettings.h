#pragma once
// Per-category records the shop holds by value: the tiles with their action buttons, and the
// player's character outfits.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class BtnShopDataSet;

struct ShopRefrenceSettings {
    std::vector<engine::Ref<BtnShopDataSet>> ShopBtns;  // tile i has BtnId i
    engine::Ref<BtnShopDataSet> SelectedShopBtns;
    engine::Ref<engine::Button> BtnBuy;
    engine::Ref<engine::Text> BtnBuyText;
    engine::Ref<engine::Button> BtnEquip;
    engine::Ref<engine::Text> BtnEquipText;
    std::string OnEquipString = "EQUIP";
    std::string OnEquippedString = "EQUIPPED";
    engine::Ref<engine::Button> BtnRewardRewardUnlock;
    engine::Ref<engine::Text> BtnRewardTextRewardUnlock;
    engine::Ref<engine::Button> BtnRewardTry;
    engine::Ref<engine::Text> BtnRewardTextTry;
    engine::Ref<engine::Button> BtnRewardRewardUnlockOnly;
    engine::Ref<engine::Text> BtnRewardTextRewardUnlockOnly;
};

// One character skin on the player rig.
struct PlayerChracterSettings {
    std::string name;
    engine::Ref<engine::GameObject> Character;
    engine::Ref<engine::Animator> CharacterAnimator;
    engine::Ref<engine::GameObject> SniperModel, RifleModel, BazukaModel;
};

class PlayerMovemet;

// Shows character `index` of `characters` (others hidden), makes it the controller's player
// model and hands its animator and weapons to the player. A stored index outside the list
// falls back to 0.
void UsePlayerCharacter(std::vector<PlayerChracterSettings>& characters, int index, PlayerMovemet* player);

/*
 * Switches the player to one outfit from a list and passes it on to the GameSceneData_Script
 * instance and the player, where these exist.
 */
#include "shop/ShopRefrenceSettings.h"

#include "combat/PlayerMovemet.h"
#include "engine/anim/Animator.h"
#include "mission/GameSceneData_Script.h"
#include "shop/SkinMaterials.h"

void UsePlayerCharacter(std::vector<PlayerChracterSettings>& characters, int index, PlayerMovemet* player) {
    if (characters.empty()) return;
    // An empty list has already returned, so the fallback 0 is a real element: index 7 in a list
    // of 3 becomes 0.
    index = skins::ValidIndex(index, characters.size(), "character");
    for (auto& p : characters)
        if (p.Character) p.Character->SetActive(false);
    PlayerChracterSettings& chosen = characters[index];
    if (chosen.Character) chosen.Character->SetActive(true);
    if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) {
        c->ChangeModel(chosen.Character.get());
        c->SetImageOfShowCharacter(index);
    }
    if (player) {
        player->PlayerAnim = chosen.CharacterAnimator;
        player->PlayerSniperGun = chosen.SniperModel;
        player->PlayerRifleGun = chosen.RifleModel;
        player->PlayerRPGGun = chosen.BazukaModel;
    }
}

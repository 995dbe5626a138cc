#pragma once
// The victory try-reward: offers one still-locked skin after some wins; with the rewarded video
// the next mission is played with it, and the start after that offers, once, to keep it in the
// shop. Also applies try-reward skins to the player. Reached through RewardSystemManager::instance.
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shop/ShopRefrenceSettings.h"
#include "shop/ShopTypes.h"
#include "shop/SkinMaterials.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine
class PlayerMovemet;

struct CharacterShowCasings {
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> ShowCaseImage;
    void SetValues(const std::string& nameX, const std::shared_ptr<const engine::Sprite>& spriteX);
};

struct CharacterShowCasingsInfo {
    std::string NameToShow;
    std::shared_ptr<const engine::Sprite> SpriteToShow;
};

class RewardSystemManager : public engine::Component {
public:
    static engine::Ref<RewardSystemManager> instance;

    std::vector<engine::Ref<engine::GameObject>> CharactersToShow;
    engine::Ref<PlayerMovemet> playerMovemetScript;
    std::vector<PlayerChracterSettings> PlayerChracters;
    int Characters_MatInUseIndex = 0;
    std::vector<CharacterShowCasings> CharactersShowCases;
    std::vector<CharacterShowCasingsInfo> CharactersShowCaseInfos;
    engine::Ref<engine::GameObject> RewardScreen_Chracters;
    skins::Renderers Sniper_GunParts;
    skins::Materials Sniper_Mats;
    engine::Ref<engine::Image> Sniper_ScopeImage;
    skins::Sprites Sniper_Scopes;
    int Sniper_MatInUseIndex = 0;
    skins::Renderers Rifle_GunParts;
    skins::Materials Rifle_Mats;
    int Rifle_MatInUseIndex = 0;
    skins::Renderers Bazuka_GunParts;
    skins::Materials Bazuka_Mats;
    int Bazuka_MatInUseIndex = 0;
    engine::Ref<engine::GameObject> RewardScreen;
    engine::Ref<engine::Text> GunNameText;
    engine::Ref<engine::GameObject> Sniper_ModelOnUI, Rifle_ModelOnUI, Bazuka_ModelOnUI;
    engine::Ref<engine::GameObject> KeepRewardScreen;
    engine::Ref<engine::Text> RewardTypeText;
    engine::Ref<engine::Image> ShowRewardImage;
    int SniperTryIndexWas = 0, RifleTryIndexWas = 0, BazukaTryIndexWas = 0, CharacterTryIndexWas = 0;
    ShopBtnType TryItemWas = ShopBtnType::Rifle;
    // Real seconds after a try-reward video has left the screen before an unpaid one counts as
    // such (the AdMob adapter pays half a second after its reward event).
    float UnpaidVideoGrace = 1.5f;

    void Awake() override;

    void InitilizingMatsAndSkins();
    void ShowUi_Sniper() { OfferLocked(ShopBtnType::Sniper); }
    void ShowUi_Rifle() { OfferLocked(ShopBtnType::Rifle); }
    void ShowUi_Bazuka() { OfferLocked(ShopBtnType::Bazuka); }
    void ShowUi_Character() { OfferLocked(ShopBtnType::Character); }
    void ShowRewardUiOf(GunType gunType, int matToUseIndex);
    void ShowRewardUiOf(int CharacterIndexToUse);
    void ChangeMatOf(GunType gunType, int matToUseIndex);
    void ChangeMatOf(int CharacterIndexToUse);
    void OnRewardBtn();
    void OnCloseBtn();
    void ShowKeepReward();
    void HideKeepReward();
    void OnKeepRewardBtn();
    void OnCloseKeepRewardBtn();

    // The try-reward video paid out (reward dispatch, before the reload it causes).
    void NoteTryRewardPaid() { tryRewardPaid_ = true; }

private:
    void OfferLocked(ShopBtnType type);
    void HideRewardScreens();
    engine::Routine WatchTryRewardVideo();
    bool tryRewardPaid_ = false;
};

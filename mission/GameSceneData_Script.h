#pragma once
// The hub of one mission, in the controller scene "Controller": counts the kills still needed,
// runs victory and defeat, saves the mission counter, takes the player's damage, shows alerts
// and head-shot pop-ups and leads on to the next mission. Everyone reaches it through
// GameSceneData_Script::instance (empty while no controller is loaded).
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class CanvasGroup;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class LevelStartScript;
class PlayerMovemet;
class PlayerCameraRotation;
class FollowCam_Script;
class MainMenuHnadler;
class CoinExplosionUIScript;
class MissionCompleteScript;
class MissionFailedScript;
class ShopHandler;
class KeyRewardsManager;

class GameSceneData_Script : public engine::Component {
public:
    // The live controller; a destroyed one reads empty.
    static engine::Ref<GameSceneData_Script> instance;

    engine::Ref<LevelStartScript> levelStartScript;  // set by the environment at load
    engine::Ref<PlayerMovemet> PlayerMovenet_Script;
    engine::Ref<PlayerCameraRotation> playerCameraRotation;
    engine::Ref<FollowCam_Script> followCam;
    engine::Ref<engine::GameObject> PlayerObj;    // player rig root
    engine::Ref<engine::GameObject> PlayerModel;  // character model in use
    bool IsPlayerChildType = false;
    bool AllEnemiesAlert = false;  // the first shot of the mission alerted every enemy
    std::vector<engine::Ref<engine::CanvasGroup>> PlayerUI;
    engine::Ref<engine::Animation> HurtUIAnimtion;
    engine::Ref<engine::GameObject> VictoryScreen, DefeatScreen;
    engine::Ref<engine::GameObject> RateUsPopUp, RifleUnlockPopUp, BazukaUnlockPopUp;
    engine::Ref<engine::Image> HealthImage;
    int TotalEnemies = 0;  // kills still needed
    engine::Ref<engine::GameObject> PlayerControlCanvas;
    engine::Ref<engine::GameObject> ALertObj;  // carries a Text below it
    engine::Ref<engine::GameObject> HeadShot;  // pop-up copied on every head shot
    engine::Ref<engine::Text> EnemiesCount;
    float TotalHeadShots = 0;
    int Level = 0;  // running mission number, one-based
    bool MissionOver = false;
    bool ShowDamageIdicator = true;
    bool ShowDamageIdicatorIfNotInSight = false;
    engine::Ref<engine::Text> GameStartShowCaseText, GameDefeatShowCaseText;
    engine::Ref<engine::Image> ShowImageOfChracter;
    std::vector<std::shared_ptr<const engine::Sprite>> ShowCharacterSprites;
    engine::Ref<engine::GameObject> BtnShop;
    bool IsShopBtnShowing = true;
    bool IsRateUsPopUpShowing = false;
    engine::Ref<MainMenuHnadler> mainMenu;
    engine::Ref<CoinExplosionUIScript> freeCashCoinExplosion;
    engine::Ref<MissionCompleteScript> missionCompleteScript;
    engine::Ref<MissionFailedScript> missionFailedScript;
    engine::Ref<ShopHandler> shopHandler;
    engine::Ref<KeyRewardsManager> keyRewardsManager;

    void Awake() override;
    void Start() override;
    void Update() override;

    // One counted kill; the kill that brings TotalEnemies to 0 or below wins. Ignored once the
    // mission is over.
    void CheckForMissionComplete();
    void MissionComplete();  // victory, once per mission
    void MissionFailed();    // defeat, once per mission
    // Enemy bullets: takes damage.damage off the player's health; ignored once the mission is
    // over, while invulnerable or already dead.
    void PlayerHurt(Damage damage);
    // An enemy fires at the player: damage-direction indicator.
    void DI_Register(engine::Transform* EnemyTransform);
    void SetPlayerPosition(engine::Transform* pos, bool IsChild);
    void ChangeModel(engine::GameObject* PlayerModelX);
    void PlayerUIToggle(bool Value);
    // Shows Text in ALertObj for `delay` seconds of game time.
    void AlertText(const std::string& Text, float delay);
    void ShowHeadShot();
    void SetTargetToFollow(engine::Transform* transformX);
    void StartShootingForCarAndHeli();
    void NextButton();
    void NextScenCall();
    void NS();
    void UnlockNewWeaponOK();
    void SetShopBtn(bool Val);
    void SetRateUsPopUp(bool Val);
    void SetImageOfShowCharacter(int Index);
    void FreeCashVideoButton();
    void GiveFreeCash();

private:
    engine::Routine VictoryRoutine();
    engine::Routine DefeatRoutine();
    engine::Routine AlertRoutine(std::string text, float delay);
};

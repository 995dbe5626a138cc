#pragma once
// The mission description on the root of each environment of "All_Evns". When the environment
// becomes active it applies its lighting, then loads "Controller" additively (at once, or when
// the opening cut-scene sets StartGameOnce) and hands the mission over to the controller.
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mission/LightSettingsCostum.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

class LevelStartScript : public engine::Component {
public:
    GunType gunType = GunType::Sniper;
    engine::Ref<engine::GameObject> Environment;
    std::vector<engine::Ref<engine::GameObject>> EnviromentScenePatches;
    engine::Ref<engine::Transform> PlayerPosition;
    bool PlayerIsChildOfPos = false;
    bool HasCutscene = false;
    // One-shot request to load the controller scene; cut-scenes set it when they end.
    static bool StartGameOnce;
    bool IsLastkill = false;
    int TotalEnemies = 0;
    std::vector<engine::Ref<engine::AudioSource>> LevelSound;
    float PitchAngle = 0.0f;
    std::string GameStartDialouge = "KILL ALL";
    std::string GameDefeatDialouge = "YOU DID NOT FINISH THE MISSION OBJECTIVE";
    bool IsBossLevel = false;
    bool IsWaterType = false;
    std::shared_ptr<const LightSettingsCostum> CostumLightSettings;  // may be null
    engine::Ref<engine::Light> RedSun, BlueSun, YellowSun;

    void Start() override;
    void Update() override;

    // Disables every source of LevelSound.
    void TurnOffLevelSounds();
    void SetLightData();
    // Runs when the controller scene finished loading; copies the mission into it.
    void LoadSceneCallBack(bool loaded);
    // Points every enemy's target at the controller's current player model.
    void FindPlayer();
};

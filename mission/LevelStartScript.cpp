/*
 * Brings up one mission environment and passes its settings to the mission controller. Start
 * switches on the geometry, applies the lighting, reports content that would make the mission
 * unwinnable and sets the shared flag StartGameOnce. Update waits for that flag, then loads the
 * controller scene. When the load ends, LoadSceneCallBack writes the kill count, weapon type,
 * player placement and texts into the controller, and finishes with FindPlayer, which gives the
 * enemies their target.
 */
#include "mission/LevelStartScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "frontend/SoundManagerScript.h"
#include "mediation/CustomAdsScript.h"
#include "mission/CombatLinks.h"
#include "mission/GameSceneData_Script.h"
#include "mission/KillableTargets.h"

#include "engine/audio/AudioSource.h"
#include "mission/MissionScenes.h"

bool LevelStartScript::StartGameOnce = false;

void LevelStartScript::Start() {
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlayMusic(s->GP_Music);
    for (auto& patch : EnviromentScenePatches)
        if (patch) patch->SetActive(true);
    SetLightData();
    if (Environment) Environment->SetActive(true);
    // A mission without its geometry holds nothing to shoot: it could never be won.
    else world().sceneManager().ReportContentError(*gameObject(), "LevelStartScript.Environment",
                                                   "no geometry root: the mission would play empty");
    // A counted target the player cannot kill leaves the mission unwinnable.
    for (const engine::Component* target : UnkillableTargets(gameObject(), gunType == GunType::RPG))
        world().sceneManager().ReportContentError(*target->gameObject(),
                                                  target->typeInfo() ? target->typeInfo()->name : "target",
                                                  kUnkillableTarget);
    // The flag is static, so this assignment also discards a value left by an earlier environment.
    // With a cut-scene it becomes false, and Update idles until the flag is set elsewhere.
    StartGameOnce = !HasCutscene;
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::TopCenter, true);
}

void LevelStartScript::Update() {
    if (!StartGameOnce) return;
    // Cleared before the load is requested: loading can span frames, and the next Update would
    // otherwise request a second controller scene.
    StartGameOnce = false;
    engine::Ref<LevelStartScript> self(this);
    world().LoadSceneAsync(MissionScenes::Controller, engine::LoadSceneMode::Additive, [self](bool ok) {
        // The level may have been reloaded while the controller scene was loading.
        if (LevelStartScript* s = self.get()) s->LoadSceneCallBack(ok);
    });
}

void LevelStartScript::TurnOffLevelSounds() {
    for (auto& source : LevelSound)
        if (source) source->setEnabled(false);
}

void LevelStartScript::SetLightData() {
    // Without an asset nothing is written, so the render settings and the sun lights keep the
    // values they had.
    if (!CostumLightSettings) {
        engine::Log::Info("<color=red>No Costum Light Data is Given, Light Set to Default</color>");
        return;
    }
    const MyLightSettings& s = CostumLightSettings->EvnLightSettings;
    engine::RenderEnvironment& env = engine::RenderSettings::Active(world());
    env.skybox = s.SkyBoxMat;
    env.ambientIntensity = s.SkyBoxColorIntensity;
    env.exposure = s.Exposure;
    env.shadows = s.Shadows;
    auto applySun = [](engine::Light* light, const MySunSettigns& sun) {
        // A sun left unassigned is skipped, so an environment may have fewer than three.
        if (!light) return;
        light->color = sun.SunColor;
        light->intensity = sun.SunColorIntensity;
    };
    applySun(RedSun.get(), s.SunSettingsRed);
    applySun(BlueSun.get(), s.SunSettingsBlue);
    applySun(YellowSun.get(), s.SunSettingsYellow);
    // Without fog only the switch is turned off; the fog colour and distances stay as they were.
    if (!s.IsFogOn) {
        env.fog = false;
        return;
    }
    env.fog = true;
    env.fogColor = s.FogColor;
    env.fogStartDistance = s.FogStart;
    env.fogEndDistance = s.FogEnd;
}

void LevelStartScript::LoadSceneCallBack(bool loaded) {
    GameSceneData_Script* controller = GameSceneData_Script::instance.get();
    if (!loaded || !controller) {
        engine::Log::Error("<color=red>The controller scene did not load; the mission cannot start</color>");
        return;
    }
    // A TotalEnemies of 12 shows as "x12"; the controller's own counter gets the same number
    // below.
    if (controller->EnemiesCount) controller->EnemiesCount->text = std::string("x") += std::to_string(TotalEnemies);
    links::SetLookPitch(*controller, PitchAngle);
    controller->levelStartScript = this;
    controller->TotalEnemies = TotalEnemies;
    links::SetFiringGunType(*controller, gunType);
    controller->SetPlayerPosition(PlayerPosition.get(), PlayerIsChildOfPos);
    links::SetPlayerLastKill(*controller, IsLastkill);
    if (controller->GameStartShowCaseText) controller->GameStartShowCaseText->text = GameStartDialouge;
    if (controller->GameDefeatShowCaseText) controller->GameDefeatShowCaseText->text = GameDefeatDialouge;
    FindPlayer();
}

void LevelStartScript::FindPlayer() {
    GameSceneData_Script* controller = GameSceneData_Script::instance.get();
    // Before the controller scene is up, or without a player model, the enemies' targets are left
    // as they were.
    if (!controller || !controller->PlayerModel) return;
    engine::Transform* player = controller->PlayerModel->transform();
    links::SetSoldierTargets(player);
    links::SetVehicleTargets(player);
}

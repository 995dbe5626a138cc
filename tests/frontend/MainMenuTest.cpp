// The main-menu overlay: mission label and cash, the start button and the gameplay fade-in.
#include "../mission/MissionTestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuHnadler.h"

namespace missiontest {
namespace {

using MainMenuTest = MissionTest;

// The saved level counts from zero and the label from one, so a saved 6 shows as MISSION 7.
TEST_F(MainMenuTest, ShowsTheMissionAboutToBePlayedAndTheCash) {
    struct Case { int saved; const char* label; };
    const Case cases[] = {{0, "MISSION 1"}, {6, "MISSION 7"}};
    for (const Case& k : cases) {
        // Saved before the load, so that the menu finds the values when it comes up. The cash
        // differs per case (250, then 256), so text left from the first load would fail.
        SetInt("Level", k.saved);
        SetInt("Cash", 250 + k.saved);
        ASSERT_TRUE(LoadController());
        EXPECT_EQ(Get<engine::Text>("UI/Menu/Mission")->text, k.label);
        for (const char* cash : {"UI/Menu/Cash", "UI/Menu/ShopCash"})
            EXPECT_EQ(Get<engine::Text>(cash)->text, std::to_string(250 + k.saved));
    }
}

TEST_F(MainMenuTest, StartWorksOnceAndFadesTheGameplayInterfaceIn) {
    GameSceneData_Script* c = LoadController();
    auto* menu = Get<MainMenuHnadler>("UI/Menu");
    auto* hud = Get<engine::CanvasGroup>("UI/HUD");
    ASSERT_TRUE(c && menu && hud);
    EXPECT_FALSE(Active("UI/Controls"));
    menu->StartGame();
    EXPECT_TRUE(Active("UI/Controls"));
    EXPECT_TRUE(menu->StartGamePlay);
    // Hidden by hand so that a second start that really ran would be noticed by showing the
    // controls again.
    c->PlayerControlCanvas->SetActive(false);
    // Cleared so that the message checked below can only come from the second call.
    engine::Log::ClearCaptured();
    menu->StartGame();  // only logs
    EXPECT_TRUE(engine::Log::CapturedContains("Calling Event"));
    EXPECT_FALSE(Active("UI/Controls"));
    // 0.3 s at 2 per second gives about 0.6, inside the two bounds.
    w.StepSeconds(0.3);  // 2 alpha per second
    EXPECT_GT(hud->alpha, 0.4f);
    EXPECT_LT(hud->alpha, 1.0f);
    EXPECT_FALSE(menu->IsGamePlayUIShown);
    // 0.6 s in all would give 1.2, so the alpha must stop at 1.
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(hud->alpha, 1.0f);
    EXPECT_TRUE(menu->IsGamePlayUIShown);
}

// The mission's interface and the player's controls stay out of sight while the menu fades out
// (the game's outro clip), then fade in together: the two never show over each other.
TEST_F(MainMenuTest, TheGameplayInterfaceComesInOnceTheMenuHasGone) {
    GameSceneData_Script* c = LoadController();
    auto* menu = Get<MainMenuHnadler>("UI/Menu");
    auto* hud = Get<engine::CanvasGroup>("UI/HUD");
    ASSERT_TRUE(c && menu && hud && c->PlayerControlCanvas);
    // Gives the controls an alpha of their own, so their fade can be compared with that of the
    // HUD.
    auto* controls = c->PlayerControlCanvas->AddComponent<engine::CanvasGroup>();
    auto* outro = menu->gameObject()->AddComponent<engine::Animation>();
    outro->clips.push_back(engine::AnimationClip::LoadFile(
        std::filesystem::path(SNIPER_CONTENT_DIR) / "anim" / "clips" / "NewMainMenuOutro.json", "NewMainMenuOutro"));
    // Must be set before StartGame, which starts the outro.
    menu->_animation = outro;
    hud->alpha = 0;
    menu->StartGame();
    ASSERT_TRUE(outro->IsPlaying("NewMainMenuOutro"));
    EXPECT_TRUE(Active("UI/Controls")) << "the controls work from the start button on";
    // The outro is still running, so neither fade may have begun.
    w.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(hud->alpha, 0.0f);
    EXPECT_FLOAT_EQ(controls->alpha, 0.0f);
    // 0.55 s after the start the clip is over and the fade is under way but not complete.
    w.StepSeconds(0.3);
    EXPECT_FALSE(outro->isPlaying());
    EXPECT_GT(hud->alpha, 0.0f);
    EXPECT_LT(hud->alpha, 1.0f);
    EXPECT_FLOAT_EQ(controls->alpha, hud->alpha);
    // A full fade takes 0.5 s, so this finishes it from any starting alpha.
    w.StepSeconds(0.6);
    EXPECT_TRUE(menu->IsGamePlayUIShown);
    EXPECT_FLOAT_EQ(hud->alpha, 1.0f);
    EXPECT_FLOAT_EQ(controls->alpha, 1.0f);
}

TEST_F(MainMenuTest, BossAlertWaitsForTheFullyVisibleInterface) {
    SetInt("Level", 2);  // Env3, a boss mission
    GameSceneData_Script* c = LoadMission();
    // Guards the premise: without a boss level the missing alert below would prove nothing.
    ASSERT_TRUE(c && c->levelStartScript && c->levelStartScript->IsBossLevel);
    auto* menu = Get<MainMenuHnadler>("UI/Menu");
    menu->StartGame();
    // About 0.8 alpha, not yet fully visible.
    w.StepSeconds(0.4);
    EXPECT_FALSE(Active("UI/Alert"));
    // Now 0.6 s in, past the 0.5 s the fade needs, so the alert may appear.
    w.StepSeconds(0.2);
    ASSERT_TRUE(Active("UI/Alert"));
    EXPECT_EQ(Get<engine::Text>("UI/Alert/Label")->text, "BOSS MISSION");
    // The alert goes away by itself, with no call to close it.
    w.StepSeconds(2.1);
    EXPECT_FALSE(Active("UI/Alert"));
}

// Both panels are checked after each press, so showing them together or hiding both would fail.
TEST_F(MainMenuTest, SettingsPanelSwapsWithTheMenu) {
    LoadController();
    auto* menu = Get<MainMenuHnadler>("UI/Menu");
    menu->SettingPressed();
    EXPECT_FALSE(Active("UI/Menu/Main"));
    EXPECT_TRUE(Active("UI/Menu/Settings"));
    menu->SettingSavePressed();
    EXPECT_TRUE(Active("UI/Menu/Main"));
    EXPECT_FALSE(Active("UI/Menu/Settings"));
}

}  // namespace
}  // namespace missiontest

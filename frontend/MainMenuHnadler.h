#pragma once
// The main-menu overlay of each mission: mission number and cash, the start button, and the
// fade-in of the gameplay interface that follows it once the menu has faded out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class CanvasGroup;
class Text;
}  // namespace engine

class SettingScript;
class ShopHandler;

class MainMenuHnadler : public engine::Component {
public:
    engine::Ref<ShopHandler> shopScript;
    engine::Ref<SettingScript> settingScript;  // switched to its pause role once the mission runs
    engine::Ref<engine::CanvasGroup> gameplayUIGroup;
    engine::Ref<engine::Animation> _animation;  // "NewMainMenuIntro", "NewMainMenuOutro"
    engine::Ref<engine::GameObject> MainMenuScreen, SettingScreen;
    engine::Ref<engine::Text> MissionNumber;
    std::vector<engine::Ref<engine::Text>> CashTexts;
    bool StartGamePlay = false;
    bool IsGamePlayUIShown = false;
    float GamePlayUIDampingSpeed = 1;  // alpha per second

    void Start() override;
    void Update() override;

    void StartGame();
    void SettingPressed();
    void SettingSavePressed();
    void SetCashTextValues();
    // Ends the menu's intro at its last pose, so a screen opened over the menu (the shop) can
    // hide it without the intro showing it again.
    void FinishIntro();

private:
    engine::Routine AppOpenRoutine();
};

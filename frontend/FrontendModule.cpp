#include "frontend/FrontendModule.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Register.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuHnadler.h"
#include "shop/ShopHandler.h"

using namespace engine;

void RegisterFrontendTypes() {
    RegisterComponent<MainMenuHnadler>("MainMenuHnadler")
        .Field("shopScript", &MainMenuHnadler::shopScript)
        .Field("gameplayUIGroup", &MainMenuHnadler::gameplayUIGroup)
        .Field("_animation", &MainMenuHnadler::_animation)
        .Field("MainMenuScreen", &MainMenuHnadler::MainMenuScreen)
        .Field("SettingScreen", &MainMenuHnadler::SettingScreen)
        .Field("MissionNumber", &MainMenuHnadler::MissionNumber)
        .Field("CashTexts", &MainMenuHnadler::CashTexts)
        .Field("StartGamePlay", &MainMenuHnadler::StartGamePlay)
        .Field("IsGamePlayUIShown", &MainMenuHnadler::IsGamePlayUIShown)
        .Field("GamePlayUIDampingSpeed", &MainMenuHnadler::GamePlayUIDampingSpeed)
        .Method("StartGame", &MainMenuHnadler::StartGame)
        .Method("SettingPressed", &MainMenuHnadler::SettingPressed)
        .Method("SettingSavePressed", &MainMenuHnadler::SettingSavePressed)
        .Method("SetCashTextValues", &MainMenuHnadler::SetCashTextValues);
}

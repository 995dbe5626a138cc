/*
 * Binds the front-end components and their members to the text names that scene data uses for
 * them. The strings are matched as text: renaming a C++ member changes nothing for the data while
 * its string stays, but changing a string cuts off data that still uses the old one. Unusual
 * spellings such as MainMenuHnadler are part of the name and must stay letter for letter. The
 * component headers only forward-declare many engine types, and the includes here supply the full
 * definitions.
 */
#include "frontend/FrontendModule.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Register.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "frontend/ButtonSoundScript.h"
#include "frontend/MainMenuHnadler.h"
#include "frontend/OrientationGuard.h"
#include "shop/ShopHandler.h"
#include "frontend/SettingScript.h"
#include "frontend/SoundManagerScript.h"

using namespace engine;

void RegisterFrontendTypes() {
    // StartGamePlay and IsGamePlayUIShown are state flags as well as fields, and both default to
    // false. If data set StartGamePlay to true, StartGame would return at once and Update would go
    // straight to the fade, with no level-start report and no banner. FinishIntro has no entry, so
    // data cannot name it.
    RegisterComponent<MainMenuHnadler>("MainMenuHnadler")
        .Field("settingScript", &MainMenuHnadler::settingScript)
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

    using S = SoundManagerScript;
    RegisterComponent<S>("SoundManagerScript")
        .Field("Music", &S::Music)
        .Field("Sounds", &S::Sounds)
        .Field("BtnSounds", &S::BtnSounds)
        .Field("MM_Music", &S::MM_Music)
        .Field("GP_Music", &S::GP_Music)
        .Field("MissionComplete_Music", &S::MissionComplete_Music)
        .Field("MissionFailed_Music", &S::MissionFailed_Music)
        .Field("ReloadSound", &S::ReloadSound)
        .Field("SnipperGunSound", &S::SnipperGunSound)
        .Field("RifleGunSound", &S::RifleGunSound)
        .Field("PlayerDeathSound", &S::PlayerDeathSound)
        .Field("EnemyHitSound", &S::EnemyHitSound)
        .Field("EnemyDeathSound", &S::EnemyDeathSound)
        .Field("ExplosionSound", &S::ExplosionSound)
        .Field("ButtonSound", &S::ButtonSound)
        .Field("ShopButtonSound", &S::ShopButtonSound)
        .Field("ShopButtonSoundClose", &S::ShopButtonSoundClose)
        .Field("ShopButtonSoundCatagory", &S::ShopButtonSoundCatagory)
        .Field("ShopButtonSoundSkin", &S::ShopButtonSoundSkin)
        .Field("ShopButtonSoundSelect", &S::ShopButtonSoundSelect)
        .Field("ShopButtonSoundBuy", &S::ShopButtonSoundBuy)
        .Field("KeyAddingAnimationSound", &S::KeyAddingAnimationSound)
        .Field("KeyPopUpScreenSound", &S::KeyPopUpScreenSound)
        .Field("KeyButtonSound", &S::KeyButtonSound)
        .Field("RewardScreenPopUpSound", &S::RewardScreenPopUpSound)
        .Field("KeepRewardScreenPopUpSound", &S::KeepRewardScreenPopUpSound)
        .Method("OnButtonClick", &S::OnButtonClick);

    // A UseAsPause value from data is only the starting role: MainMenuHnadler sets it to true when
    // the gameplay interface has faded in. The handlers listed take no arguments and get what they
    // need from Prefs, the slider or the mission. UpdateUI has no entry; OnEnable and the setting
    // handlers call it.
    RegisterComponent<SettingScript>("SettingScript")
        .Field("SaveButton", &SettingScript::SaveButton)
        .Field("ResumeButton", &SettingScript::ResumeButton)
        .Field("RestartButton", &SettingScript::RestartButton)
        .Field("SettingsTitle", &SettingScript::SettingsTitle)
        .Field("PauseTitle", &SettingScript::PauseTitle)
        .Field("VibrationToggleButton", &SettingScript::VibrationToggleButton)
        .Field("QualityText", &SettingScript::QualityText)
        .Field("MusicToggleButton", &SettingScript::MusicToggleButton)
        .Field("SensitivitySlider", &SettingScript::SensitivitySlider)
        .Field("ON", &SettingScript::ON)
        .Field("OFF", &SettingScript::OFF)
        .Field("UseAsPause", &SettingScript::UseAsPause)
        .Method("VibrationToggleButtonOnClick", &SettingScript::VibrationToggleButtonOnClick)
        .Method("QualityButtonOnClick", &SettingScript::QualityButtonOnClick)
        .Method("MusicToggleButtonOnClick", &SettingScript::MusicToggleButtonOnClick)
        .Method("SensitivityOnChange", &SettingScript::SensitivityOnChange)
        .Method("SaveButtonClick", &SettingScript::SaveButtonClick)
        .Method("SettingButtonOnClick", &SettingScript::SettingButtonOnClick)
        .Method("PauseButtonOnClick", &SettingScript::PauseButtonOnClick)
        .Method("ResumeButtonOnClick", &SettingScript::ResumeButtonOnClick)
        .Method("RetryButton", &SettingScript::RetryButton)
        .Method("OnSettingsRetryButton", &SettingScript::OnSettingsRetryButton);

    // Only the panel comes from data; shown_ and savedTimeScale_ start from their defaults and are
    // kept by the guard itself.
    RegisterComponent<OrientationGuard>("OrientationGuard").Field("Panel", &OrientationGuard::Panel);

    // The button field has no entry because OnEnable looks it up on the same object at each enable
    // and would overwrite a value from data. The clip may stay unset, which selects the service's
    // own click.
    RegisterComponent<ButtonSoundScript>("ButtonSoundScript")
        .Field("clip", &ButtonSoundScript::clip)
        .Method("PlaySound", &ButtonSoundScript::PlaySound)
        .Method("PlayCustomSound", &ButtonSoundScript::PlayCustomSound);
}

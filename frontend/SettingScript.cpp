/*
 * Keeps the player's settings in Prefs and draws the panel from them: a setting handler stores its
 * value and then calls UpdateUI, so what is shown is what was stored. UseAsPause decides which
 * buttons and title appear and whether the pause button acts at all. Pausing slows the global time
 * scale, which would outlast the panel and even a scene load, so resume and both restarts set it
 * back to 1.
 */
#include "frontend/SettingScript.h"

#include <cctype>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Quality.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mediation/CustomAdsScript.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionScenes.h"
#include "mission/SavedProgress.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// 1 becomes 0; anything else (0, or a value another version wrote) becomes 1.
int Toggled(int value) { return value == 1 ? 0 : 1; }

void PlayerUIToggle(bool on) {
    if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) c->PlayerUIToggle(on);
}

CustomAdsScript* Ads() { return CustomAdsScript::Instance.get(); }

}  // namespace

// Runs each time the panel is activated, so it picks up a role or value that changed while the
// panel was hidden.
void SettingScript::OnEnable() { UpdateUI(); }

void SettingScript::UpdateUI() {
    SetActive(SaveButton, !UseAsPause);
    SetActive(RestartButton, UseAsPause);
    SetActive(ResumeButton, UseAsPause);
    SetActive(SettingsTitle, !UseAsPause);
    SetActive(PauseTitle, UseAsPause);
    // A key never written reads 0 and shows OFF; only a stored 1 shows ON.
    if (engine::Image* img = VibrationToggleButton.get()) img->sprite = GetInt(SavedProgress::Vibration, 0) == 1 ? ON : OFF;
    if (engine::Image* img = MusicToggleButton.get()) img->sprite = GetInt(SavedProgress::Music, 0) == 1 ? ON : OFF;
    // Only shows the stored value: moving it to the slider must not write it back.
    if (engine::Slider* s = SensitivitySlider.get())
        s->SetValueWithoutNotify(engine::Prefs::GetFloat(SavedProgress::Sensitivity, 0.0f));
    if (engine::Text* t = QualityText.get()) {
        std::string name = engine::QualityName(engine::QualityFromStored(GetInt(SavedProgress::Quality, 0)));
        // The cast matters because toupper expects a value in the unsigned char range, and a
        // negative char passed directly is undefined behaviour.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        t->text = name;
    }
}

void SettingScript::QualityButtonOnClick() {
    const int tier = static_cast<int>(engine::QualityFromStored(GetInt(SavedProgress::Quality, 0)));
    // The stored number is turned into a tier first and then stepped: 2 gives 3, and 3 gives (3 +
    // 1) % 4 = 0.
    SetInt(SavedProgress::Quality, (tier + 1) % 4);
    UpdateUI();
}

void SettingScript::VibrationToggleButtonOnClick() {
    SetInt(SavedProgress::Vibration, Toggled(GetInt(SavedProgress::Vibration, 0)));
    UpdateUI();
}

void SettingScript::MusicToggleButtonOnClick() {
    // Toggled returns 0 or 1, so the same number serves as the stored setting and as the volume.
    const int music = Toggled(GetInt(SavedProgress::Music, 0));
    SetInt(SavedProgress::Music, music);
    engine::AudioListener::setVolume(static_cast<float>(music));  // every source, music and effects alike
    UpdateUI();
}

void SettingScript::SensitivityOnChange() {
    if (engine::Slider* s = SensitivitySlider.get()) engine::Prefs::SetFloat(SavedProgress::Sensitivity, s->value());
    // This cannot loop, because UpdateUI moves the slider without notifying.
    UpdateUI();
}

void SettingScript::SaveButtonClick() { gameObject()->SetActive(false); }

void SettingScript::SettingButtonOnClick() { gameObject()->SetActive(true); }

void SettingScript::PauseButtonOnClick() {
    // Until the mission runs the panel has no resume: a pause then would stay slowed for good.
    if (!UseAsPause) return;
    PlayerUIToggle(false);
    gameObject()->SetActive(true);
    if (CustomAdsScript* ads = Ads()) ads->ShowIntersitial(InterstitialType::Mediation, true, true);
    engine::Time::setTimeScale(kPauseTimeScale);
}

void SettingScript::ResumeButtonOnClick() {
    engine::Time::setTimeScale(1.0f);
    gameObject()->SetActive(false);
    PlayerUIToggle(true);
}

void SettingScript::RetryButton() {
    engine::Time::setTimeScale(1.0f);
    const GameSceneData_Script* c = GameSceneData_Script::instance.get();
    const std::string key = SavedProgress::ShowAdsOnRetryKey(c ? c->Level : 0);
    if (GetInt(key, 0) == 0) {
        // Marked before the ad is asked for, and marked even when there is no ads service. The key
        // depends on the level, so later retries of this level read 1 and go straight to the load.
        SetInt(key, 1);
        if (CustomAdsScript* ads = Ads()) ads->AdOnMissionOverButton();
    }
    world().LoadScene(MissionScenes::Level);
}

void SettingScript::OnSettingsRetryButton() {
    engine::Time::setTimeScale(1.0f);
    if (CustomAdsScript* ads = Ads()) ads->SendLevel_EndLeave("normal");
    world().LoadScene(MissionScenes::Level);
}

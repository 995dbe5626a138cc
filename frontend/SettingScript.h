#pragma once
// The panel that serves twice: settings from the main menu (music, vibration, look sensitivity,
// graphics quality, save) and, once the mission's interface has faded in, pause (the same settings with resume and
// restart). Pausing slows the game to a tenth of its speed and hides the player's interface.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Text;
struct Sprite;
}  // namespace engine

class SettingScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> SaveButton, ResumeButton, RestartButton;
    engine::Ref<engine::GameObject> SettingsTitle, PauseTitle;  // optional headings, one per role
    engine::Ref<engine::Image> VibrationToggleButton, MusicToggleButton;  // show ON or OFF
    engine::Ref<engine::Slider> SensitivitySlider;
    engine::Ref<engine::Text> QualityText;  // the stored graphics quality: AUTO, LOW, MEDIUM or HIGH
    std::shared_ptr<const engine::Sprite> ON, OFF;
    bool UseAsPause = false;  // set by the main menu once the mission runs; never cleared

    static constexpr float kPauseTimeScale = 0.1f;

    void OnEnable() override;

    // Shows the stored settings and the buttons of the current role.
    void UpdateUI();

    void VibrationToggleButtonOnClick();
    void MusicToggleButtonOnClick();
    void SensitivityOnChange();
    // Auto, Low, Medium, High, then Auto again; the window's renderer follows from the next frame.
    void QualityButtonOnClick();
    void SaveButtonClick();
    void SettingButtonOnClick();
    void PauseButtonOnClick();  // only in the pause role
    void ResumeButtonOnClick();
    // Restarts the mission; the first restart of each level asks for the mission-over ad.
    void RetryButton();
    // Restarts the mission, reporting the level as left.
    void OnSettingsRetryButton();
};

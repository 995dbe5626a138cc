/*
 * Keeps one level-picking panel alive across scene loads and lets it restart the level scene.
 * Awake settles which instance holds the slot, and only that one connects the buttons and slider
 * in Start. From then on TestLevelId is the shared state: the slider writes it, the panel shows
 * it, and the start button reloads the scene without passing it along.
 */
#include "mission/LevelTesterSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mission/MissionScenes.h"

engine::Ref<LevelTesterSystem> LevelTesterSystem::instance;

void LevelTesterSystem::Awake() {
    if (instance) {
        // The panel already lives on from an earlier level scene; one is enough.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void LevelTesterSystem::Start() {
    // A duplicate turned away in Awake must not connect its handlers.
    if (instance.get() != this) return;
    engine::Ref<LevelTesterSystem> self(this);
    // The listeners hold a Ref and test it, so an event after this component is gone does nothing.
    if (BtnTestStart) BtnTestStart->onClick.AddListener([self] { if (self) self->OnBtnTestStart(); });
    if (BtnClose) BtnClose->onClick.AddListener([self] { if (self) self->OnBtnClose(); });
    if (TestLevelSlider)
        TestLevelSlider->onValueChanged.AddListener([self](float v) { if (self) self->OnTestLevelSlider(v); });
}

void LevelTesterSystem::SetShowPanal() {
    if (TestLevelSlider) TestLevelSlider->SetValueWithoutNotify(static_cast<float>(TestLevelId));
    if (LevelNumber) LevelNumber->text = std::to_string(TestLevelId);
    if (ShowTestBase) ShowTestBase->SetActive(true);
}

bool LevelTesterSystem::CheckIfLevelAvaiable() const {
    return std::find(LevelNotToShow.begin(), LevelNotToShow.end(), TestLevelId) == LevelNotToShow.end();
}

void LevelTesterSystem::OnBtnTestStart() { world().LoadScene(MissionScenes::Level); }

void LevelTesterSystem::OnBtnClose() {
    if (ShowTestBase) ShowTestBase->SetActive(false);
}

void LevelTesterSystem::OnTestLevelSlider(float value) {
    // The cast drops the fraction: 7.9 selects level 7.
    TestLevelId = static_cast<int>(value);
    const bool available = CheckIfLevelAvaiable();
    if (BtnTestStart) BtnTestStart->gameObject()->SetActive(available);
    if (ErrorText) ErrorText->SetActive(!available);
    if (LevelNumber) {
        LevelNumber->color = available ? engine::Color{0, 0, 0, 1} : engine::Color{1, 0, 0, 1};
        LevelNumber->text = std::to_string(TestLevelId);
    }
}

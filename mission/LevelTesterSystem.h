#pragma once
// Designer panel: pick a level on a slider and reload "All_Evns" to play it. Survives scene
// loads once created, so every later level scene runs in test mode.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class LevelTesterSystem : public engine::Component {
public:
    static engine::Ref<LevelTesterSystem> instance;  // the first created wins

    engine::Ref<engine::Button> BtnTestStart, BtnClose;
    engine::Ref<engine::GameObject> ErrorText;
    engine::Ref<engine::Slider> TestLevelSlider;
    engine::Ref<engine::Text> LevelNumber;
    engine::Ref<engine::GameObject> ShowTestBase;
    std::vector<int> LevelNotToShow;
    int TestLevelId = 1;  // one-based

    void Awake() override;
    void Start() override;

    void SetShowPanal();
    bool CheckIfLevelAvaiable() const;
    void OnBtnTestStart();
    void OnBtnClose();
    void OnTestLevelSlider(float value);
};

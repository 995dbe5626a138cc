#pragma once
// The menu's progress bar over the block of five missions around the current one: passed, in
// progress, locked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class LevelBarScript : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    std::vector<engine::Ref<engine::Image>> BGImages;
    std::vector<engine::Ref<engine::Text>> LevelNumbers;
    engine::Color CompleteColour{0.3f, 0.75f, 0.35f, 1}, InProgressColour{1.0f, 0.7f, 0.15f, 1},
        LockedColour{0.35f, 0.35f, 0.4f, 1};
    int CurrentLevel = 0, StartLevel = 0, endLevel = 0;

    void Start() override;

    void GetLevels();
    void UpdateUI();
};

/*
 * Turns the controller's level into a block of five numbers and paints slider, backgrounds and
 * labels from it. GetLevels has to run before UpdateUI, which reads the block's ends.
 */
#include "progression/LevelBarScript.h"

#include <climits>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mission/GameSceneData_Script.h"

void LevelBarScript::Start() {
    const GameSceneData_Script* c = GameSceneData_Script::instance.get();
    CurrentLevel = c ? c->Level : 0;
    GetLevels();
    UpdateUI();
}

// Level 5 gives 4 / 5 * 5 + 1 = 1, so block 1 to 5; level 6 gives 6 to 10. A level below 1 leaves
// the block unchanged.
void LevelBarScript::GetLevels() {
    if (CurrentLevel < 1) return;
    // Counted from the block's first level so no sum passes INT_MAX; the last block of the
    // int range ends at INT_MAX instead of past it.
    StartLevel = (CurrentLevel - 1) / 5 * 5 + 1;
    if (StartLevel > INT_MAX - 4) StartLevel = INT_MAX - 4;
    endLevel = StartLevel + 4;
}

void LevelBarScript::UpdateUI() {
    if (engine::Slider* s = slider.get()) {
        s->minValue = static_cast<float>(StartLevel);
        s->maxValue = static_cast<float>(endLevel);
        s->SetValueWithoutNotify(static_cast<float>(CurrentLevel));
    }
    const engine::Color white{1, 1, 1, 1};
    for (size_t i = 0; i < BGImages.size(); ++i) {
        // Widened so that a long image list cannot overflow near INT_MAX.
        const long long a = static_cast<long long>(StartLevel) + static_cast<long long>(i);
        engine::Text* number = i < LevelNumbers.size() ? LevelNumbers[i].get() : nullptr;
        if (engine::Image* bg = BGImages[i].get())
            bg->color = a < CurrentLevel ? CompleteColour : a == CurrentLevel ? InProgressColour : LockedColour;
        if (number) {
            // The current level's label keeps its authored colour.
            if (a != CurrentLevel) number->color = white;
            number->text = std::to_string(a);
        }
    }
}

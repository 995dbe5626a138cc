#pragma once
// Mission 1's opening cut scene: a police car arrives; the extras of the scene are switched
// off when it ends.
#include <vector>

#include "enemies/CutSceneScript_Level02.h"

class CutSceneScript_Level01 : public CutSceneScript_Level02 {
public:
    engine::Ref<engine::GameObject> PoliceCar;
    std::vector<engine::Ref<engine::GameObject>> ExtrasToTurnOff;

    void EndCutScene() override;

protected:
    void StartCutScene() override;
};

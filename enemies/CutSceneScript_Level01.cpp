/*
 * Shows PoliceCar before the base class starts the cut scene, and hides the extras before the base
 * class ends it and latches ended_.
 */
#include "enemies/CutSceneScript_Level01.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void CutSceneScript_Level01::StartCutScene() {
    if (engine::GameObject* car = PoliceCar.get()) car->SetActive(true);
    CutSceneScript_Level02::StartCutScene();
}

void CutSceneScript_Level01::EndCutScene() {
    if (ended_) return;
    for (auto& extra : ExtrasToTurnOff)
        if (engine::GameObject* o = extra.get()) o->SetActive(false);
    CutSceneScript_Level02::EndCutScene();
}

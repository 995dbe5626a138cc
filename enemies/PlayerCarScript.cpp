/*
 * Turns the wheels each frame until StopCar is set, then lowers the scene animator's speed
 * instead: from 1, at the default 0.1, it stops in about ten frames.
 */
#include "enemies/PlayerCarScript.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void PlayerCarScript::Update() {
    if (!StopCar) {
        for (auto& wheel : Wheels)
            if (wheel) wheel->transform()->Rotate(WheelSpeed);
        return;
    }
    // Held at 0: below it the scene would run backwards.
    if (engine::Animator* scene = SceneAnamator.get()) scene->speed = std::max(0.0f, scene->speed - StopingSpeed);
    engine::GameObject* smoke = Smoke.get();
    // The smoke's active state serves as the latch: hiding it keeps later frames from setting
    // "Stop" again.
    if (smoke && smoke->activeSelf()) {
        smoke->SetActive(false);
        if (engine::Animator* a = myAnimator.get()) a->SetBool("Stop", true);
    }
}

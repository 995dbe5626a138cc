/*
 * Polls for the mission start, then once only switches on the reveal and books ShowMainNpc by name
 * for when the clip has run.
 */
#include "enemies/Level22Manager.h"

#include "enemies/EnemyShared.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

engine::Ref<Level22Manager> Level22Manager::instance;

void Level22Manager::Awake() {
    if (!instance) instance = this;
}

void Level22Manager::Update() {
    if (IsLevelStarted || !enemies::GamePlayStarted()) return;
    IsLevelStarted = true;
    if (engine::Animator* a = ShowCarAnimator.get()) {
        a->gameObject()->SetActive(true);
        a->setEnabled(true);
    }
    // Without a clip the delay is 0, so the target does not depend on the reveal.
    Invoke("ShowMainNpc", ShowCarsAnim ? ShowCarsAnim->length : 0.0f);
}

void Level22Manager::ShowMainNpc() { enemies::SetActive(MainNpc, true); }

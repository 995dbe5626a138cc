#include "enemies/CutSceneScript_Level02.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "mediation/CustomAdsScript.h"
#include "mission/LevelStartScript.h"

void CutSceneScript_Level02::Awake() {
    if (!cutsceneCamera) cutsceneCamera = GetComponent<engine::Animator>();
}

void CutSceneScript_Level02::Start() {
    const CustomAdsScript* ads = CustomAdsScript::Instance.get();
    if (ads && ads->ShowCutScene) StartCutScene();
    else EndCutScene();
}

void CutSceneScript_Level02::StartCutScene() {
    if (engine::Animator* a = cutsceneCamera.get()) a->setEnabled(true);
}

void CutSceneScript_Level02::EndCutScene() {
    // The clip's end event and a skip may both arrive: the controller loads once.
    if (ended_) return;
    ended_ = true;
    if (engine::Animator* a = cutsceneCamera.get()) a->setEnabled(false);
    gameObject()->SetActive(false);
    LevelStartScript::StartGameOnce = true;
}

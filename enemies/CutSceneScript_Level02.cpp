/*
 * Plays the opening cut scene or skips it, then lets the level start by setting StartGameOnce.
 * Start chooses by the ShowCutScene flag; without an ads object it goes straight to EndCutScene.
 * Before playing, WhyItNeverEnds searches the animator's controller for a reachable clip that
 * raises EndCutScene, and a reason found is reported instead of enabling the animator.
 */
#include "enemies/CutSceneScript_Level02.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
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
    if (const std::string why = WhyItNeverEnds(); !why.empty()) {
        world().sceneManager().ReportContentError(*gameObject(), "CutSceneScript_Level02.cutsceneCamera", why);
        return;
    }
    if (engine::Animator* a = cutsceneCamera.get()) a->setEnabled(true);
}

std::string CutSceneScript_Level02::WhyItNeverEnds() const {
    // Before Awake (the content checker) the animator is the one Awake will find.
    const engine::Animator* a = cutsceneCamera ? cutsceneCamera.get() : GetComponent<engine::Animator>();
    if (!a) return "no animator plays the cut scene: the opening never ends";
    const engine::AnimatorController* c = a->controller.get();
    if (!c || c->states.empty()) return "its animator has no controller states: the opening never ends";
    // Clip events call the methods of the animator's own object.
    bool receiver = false;
    // One component with a method of that name is enough, whatever its type.
    for (const auto& comp : a->gameObject()->components())
        receiver = receiver || (comp->typeInfo() && comp->typeInfo()->FindMethod("EndCutScene"));
    if (!receiver)
        return "its animator's object '" + a->gameObject()->Path() +
               "' has no cut scene to receive EndCutScene: the opening never ends";
    // Every state the controller can reach from its default state, whatever its parameters.
    std::vector<bool> reached(c->states.size(), false);
    // A default state outside the list falls back to state 0, which exists because an empty list
    // was refused above.
    std::vector<int> open{c->defaultState >= 0 && c->defaultState < static_cast<int>(c->states.size()) ? c->defaultState : 0};
    reached[static_cast<size_t>(open.back())] = true;
    auto follow = [&](int t) {
        const int to = c->transitions[static_cast<size_t>(t)].to;
        // States are marked when pushed, so each is opened at most once and a loop such as 0 to 1
        // to 0 ends.
        if (to >= 0 && to < static_cast<int>(reached.size()) && !reached[static_cast<size_t>(to)]) {
            reached[static_cast<size_t>(to)] = true;
            open.push_back(to);
        }
    };
    // These transitions can fire from whichever state is current, so their targets count as
    // reached from the outset.
    for (int t : c->anyStateTransitions) follow(t);
    while (!open.empty()) {
        const int s = open.back();
        open.pop_back();
        // The transition table may be shorter than the state list; a state beyond its end leads
        // nowhere.
        if (s < static_cast<int>(c->stateTransitions.size()))
            for (int t : c->stateTransitions[static_cast<size_t>(s)]) follow(t);
    }
    for (size_t s = 0; s < reached.size(); ++s) {
        if (!reached[s] || !c->states[s].clip) continue;
        for (const auto& ev : c->states[s].clip->events)
            if (ev.function == "EndCutScene") return "";
    }
    return "no state of controller '" + c->name + "' that its animator reaches plays a clip raising EndCutScene: "
           "the opening never ends";
}

void CutSceneScript_Level02::EndCutScene() {
    // The clip's end event and a skip may both arrive: the controller loads once.
    if (ended_) return;
    // Also read by the Level01 override, which tests it before hiding its extras.
    ended_ = true;
    if (engine::Animator* a = cutsceneCamera.get()) a->setEnabled(false);
    gameObject()->SetActive(false);
    LevelStartScript::StartGameOnce = true;
}

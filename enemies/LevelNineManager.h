#pragma once
// Level 9's execution scene: two captors hold a hostage under a drop trap. Using the trap first
// makes every later kill safe; any other first kill makes the captors shoot the hostage and
// fails the mission.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class LevelNineManager : public engine::Component {
public:
    bool OrderCorrect = false;
    engine::Ref<engine::Animator> npc1, npc2;  // the captors
    engine::Ref<engine::GameObject> muzzle1, muzzle2;
    engine::Ref<engine::Animator> npc3;     // not used by the scene
    engine::Ref<engine::Animator> hostage;  // bool "Dead"

    // 0: the trap was used first; 1, 2, 3: the execution (one routine per call).
    void StartSenario(int Ci);

private:
    engine::Routine Execution();
};

#pragma once
// A target character that simply dies when shot, counted once. A CheckIfLast target killed
// while 3 or more enemies are left, before the level-9 trap was used, starts the execution
// instead of counting.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class NpcScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimation;  // bools "NpcKilled", "SpecailDeath"
    bool isDead = false;
    bool KillNpcCheck = false;  // test hook: kills the target on the next frame
    engine::Ref<engine::GameObject> OnNpcKillSpecialEffect;  // may be empty
    bool CheckIfLast = false;
    bool ShowDeathparticles = true;  // read by the hit handling
    engine::Ref<engine::GameObject> AlertObj;  // may be empty

    void Update() override;

    void KillNpc();
    void DisableSound();
};

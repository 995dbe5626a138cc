#pragma once
// Level 2's hostage scene: a captor holds a hostage between two police officers. Shooting the
// hostage or an officer (all tagged "MissionFailed") plays the shoot-out that follows, shown
// from PlayerFocusYaw, and fails the mission.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class NpcScript;

class LevelTwoManager : public engine::Component {
public:
    engine::Ref<engine::Animator> police1, police2, hostage, npc;  // npc: the captor
    engine::Ref<engine::GameObject> police1muzzle, police2muzzle, npcmuzzle;
    engine::Ref<NpcScript> npcai;
    float PlayerFocusYaw = 0;  // degrees: the view that shows the scene

    // After a "MissionFailed" character was hit and its "Dead" bool set.
    void StartSenario();

private:
    void FocusPlayer();
    engine::Routine HostageShot();
    engine::Routine PoliceShot(bool first);
};

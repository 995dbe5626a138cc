#pragma once
// Content rules proving that a mission can end. A mission waits for its opening cut scene to
// raise EndCutScene, and for its kill counter to reach zero; content that breaks either leaves
// the player in a level that never starts or never finishes. So:
// - the cut scene of a mission that waits for one must reach a clip raising EndCutScene on the
//   cut scene's own object (CutSceneScript_Level02::WhyItNeverEnds);
// - every target the counter waits for must be reachable by the player's fire
//   (mission/KillableTargets.h, the rule the game applies when the environment starts).
// Targets a spawner places are checked in a copy of its template. The geometry root and the kill
// count itself are checked with the mission's other fields (MissionRules.cpp).
class MissionCheck;
class LevelStartScript;

namespace engine {
class World;
}

void MissionEndRules(engine::World& world, MissionCheck& mission, LevelStartScript& start);

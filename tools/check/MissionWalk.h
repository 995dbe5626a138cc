#pragma once
// Walks the level scene's missions (authored, then reused) for the checks that look at one
// mission's environment at a time: each distinct one is switched on alone, its held-back geometry
// too, handed over with its label ("mission 3 'Env03'", "reused mission 1 'EnvR1'"), and switched off.
#include <functional>
#include <string>

namespace engine {
class World;
}
class LevelStartScript;

void ForEachMissionShown(engine::World& world,
                         const std::function<void(LevelStartScript& start, const std::string& label)>& check);

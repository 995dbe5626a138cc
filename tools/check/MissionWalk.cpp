/*
 * Joins each LevelHolder's authored and reused missions into one list and calls back for each
 * distinct one, with that mission's objects active and the other roots switched off.
 */
#include "MissionWalk.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/LevelHolder.h"
#include "mission/LevelStartScript.h"

void ForEachMissionShown(engine::World& world,
                         const std::function<void(LevelStartScript& start, const std::string& label)>& check) {
    for (LevelHolder* h : world.FindObjectsOfType<LevelHolder>(true)) {
        std::vector<engine::Ref<LevelStartScript>> missions = h->LevelEvnOns;
        missions.insert(missions.end(), h->RandomLevelEvnOns.begin(), h->RandomLevelEvnOns.end());
        std::vector<LevelStartScript*> checked;
        const size_t authored = h->LevelEvnOns.size();
        for (size_t m = 0; m < missions.size(); ++m) {
            LevelStartScript* start = missions[m].get();
            // A mission listed twice keeps the label of its first place: authored A, B and reused
            // B, C give B only as "mission 2" and C as "reused mission 2".
            if (!start || std::find(checked.begin(), checked.end(), start) != checked.end()) continue;
            checked.push_back(start);
            // All roots go off, not only the previous one, because the scene may load with some of
            // them active.
            for (const auto& other : missions)
                if (other) other->gameObject()->SetActive(false);
            engine::GameObject* root = start->gameObject();
            root->SetActive(true);
            if (engine::GameObject* geometry = start->Environment.get()) geometry->SetActive(true);
            const std::string label = (m < authored ? "mission " + std::to_string(m + 1)
                                                    : "reused mission " + std::to_string(m - authored + 1)) +
                                      " '" + root->name() + "'";
            check(*start, label);
            root->SetActive(false);
        }
    }
}

/*
 * Turns the saved count of completed missions into one environment and switches it on. Start
 * decides between the tester's mission, the authored list and the random list; the two selectors
 * express that as arguments to Choose, which works on its arguments alone, and pass the result to
 * Activate. GetNextLevelGunType applies the same rule without switching anything on, so a change
 * to Choose affects both the mission and its announced weapon.
 */
#include "mission/LevelHolder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "mission/LevelStartScript.h"
#include "mission/LevelTesterSystem.h"
#include "mission/SavedProgress.h"

engine::Ref<LevelHolder> LevelHolder::instance;

// With 20 authored and 6 random environments, level 19 gives authored index 19, and level 20 gives
// random index 20 % 6 = 2. In test mode a testLevel of 25 is clamped to authored index 19.
LevelHolder::Choice LevelHolder::Choose(int level, bool testMode, int testLevel, int authoredCount, int randomCount) {
    Choice c;
    level = std::max(level, 0);  // a negative saved "Level" counts as 0
    if (!testMode && level >= authoredCount) {
        if (randomCount > 0) {
            c.random = true;
            c.index = level % randomCount;
            return c;
        }
        // Continues to the clamp below, which lands on the last authored entry: level 12 with 10
        // authored gives index 9.
        c.randomListMissing = true;
    }
    // std::clamp needs an upper bound no lower than its lower one, so an empty list has to leave
    // here, with index -1.
    if (authoredCount <= 0) return c;
    const int wanted = testMode ? testLevel - 1 : level;
    c.index = std::clamp(wanted, 0, authoredCount - 1);
    return c;
}

void LevelHolder::Awake() {
    if (!instance) instance = this;
}

void LevelHolder::Start() {
    if (LevelTesterSystem* tester = LevelTesterSystem::instance.get()) {
        // Both fields are set before the selection, which reads them. A live tester takes
        // precedence over the saved level.
        IsTestMode = true;
        TestModeLevelToCheck = tester->TestLevelId;
        tester->SetShowPanal();
        SelectMissionNumberToActivate();
        return;
    }
    const int level = engine::Prefs::GetInt(SavedProgress::Level, 0);
    if (level >= static_cast<int>(LevelEvnOns.size())) {
        RandomSelectMissionNumberToActivate();
        return;
    }
    SelectMissionNumberToActivate();
}

// Passes testMode as true in normal play too, which forces the authored list. A saved 4 is handed
// over as 5, and Choose turns it back into index 4.
void LevelHolder::SelectMissionNumberToActivate() {
    const int level = engine::Prefs::GetInt(SavedProgress::Level, 0);
    // Outside test mode the authored index is the saved count itself (as a one-based level).
    Choice c = Choose(level, true, IsTestMode ? TestModeLevelToCheck : std::max(level, 0) + 1,
                      static_cast<int>(LevelEvnOns.size()), static_cast<int>(RandomLevelEvnOns.size()));
    Activate(c);
}

// Passing an authored count of 0 makes any level meet the random condition in Choose.
void LevelHolder::RandomSelectMissionNumberToActivate() {
    const int level = engine::Prefs::GetInt(SavedProgress::Level, 0);
    // Always the random rule here, whatever the authored list's length.
    Choice c = Choose(level, false, 0, 0, static_cast<int>(RandomLevelEvnOns.size()));
    if (c.randomListMissing) {
        engine::Log::Error("<color=red>No random environment is authored; the last authored mission plays again</color>");
        // Asks for the last authored mission by its one-based number: with 10 authored, 10 becomes
        // index 9. If that list is empty too, the index stays -1 and Activate reports it.
        c = Choose(level, true, static_cast<int>(LevelEvnOns.size()), static_cast<int>(LevelEvnOns.size()), 0);
    }
    Activate(c);
}

void LevelHolder::Activate(const Choice& c) {
    if (c.index < 0) {
        engine::Log::Error("<color=red>LevelHolder has no environment to switch on</color>");
        return;
    }
    // The index is stored only in the field of the list in use, and before the environment itself
    // is checked.
    auto& list = c.random ? RandomLevelEvnOns : LevelEvnOns;
    (c.random ? RandomLevelToLoadIs : LevelToLoadIs) = c.index;
    LevelStartScript* env = list[c.index].get();
    if (!env) {
        engine::Log::Error("<color=red>LevelHolder: the chosen environment is missing</color>");
        return;
    }
    env->gameObject()->SetActive(true);
}

// Sniper is the answer when there is nothing to play or the chosen environment is gone.
GunType LevelHolder::GetNextLevelGunType() const {
    const int level = engine::Prefs::GetInt(SavedProgress::Level, 0);
    Choice c = Choose(level, false, 0, static_cast<int>(LevelEvnOns.size()), static_cast<int>(RandomLevelEvnOns.size()));
    if (c.index < 0) return GunType::Sniper;
    const auto& list = c.random ? RandomLevelEvnOns : LevelEvnOns;
    const LevelStartScript* env = list[c.index].get();
    return env ? env->gunType : GunType::Sniper;
}

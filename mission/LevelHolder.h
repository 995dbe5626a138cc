#pragma once
// Picks the environment of "All_Evns" for the saved "Level" (or the level tester's choice)
// and switches it on.
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelStartScript;

class LevelHolder : public engine::Component {
public:
    static engine::Ref<LevelHolder> instance;  // the first created wins

    std::vector<engine::Ref<LevelStartScript>> LevelEvnOns;        // element k: mission k + 1
    int LevelToLoadIs = 0;
    std::vector<engine::Ref<LevelStartScript>> RandomLevelEvnOns;  // reused after the authored list
    int RandomLevelToLoadIs = 0;
    bool IsTestMode = false;
    int TestModeLevelToCheck = 1;  // one-based

    void Awake() override;
    void Start() override;

    void SelectMissionNumberToActivate();
    void RandomSelectMissionNumberToActivate();
    // Weapon class of the mission the saved "Level" selects next (no test mode).
    GunType GetNextLevelGunType() const;

    // Which environment plays after `level` missions completed (test mode: the one-based
    // `testLevel`). Indices are clamped into the authored list; with no random environments the
    // last authored one is reused. index -1: nothing to play.
    struct Choice {
        bool random = false;
        int index = -1;
        bool randomListMissing = false;  // wanted the random list, it is empty
    };
    static Choice Choose(int level, bool testMode, int testLevel, int authoredCount, int randomCount);

private:
    void Activate(const Choice& choice);
};

#pragma once
// Level 13: the first player bullet alerts every listed scared target at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelThirteenManager : public engine::Component {
public:
    static engine::Ref<LevelThirteenManager> instance;

    std::vector<engine::Ref<engine::GameObject>> NpcScaredObjs;  // each with an NpcScaredScript
    bool AllAlerted = false;

    void Awake() override;

    void AlertAllEnemies();
};

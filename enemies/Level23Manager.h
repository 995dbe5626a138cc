#pragma once
// Level 23: at the mission start the main target appears, his enemy EnemyOnActiveDelay later.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Level23Manager : public engine::Component {
public:
    static engine::Ref<Level23Manager> instance;

    engine::Ref<engine::GameObject> MainNpc, EnemyNpc;
    float EnemyOnActiveDelay = 0.5f;
    bool IsLevelStarted = false;

    void Awake() override;
    void Update() override;

    void ShowEnemyNpc();
};

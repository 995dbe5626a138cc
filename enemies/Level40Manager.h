#pragma once
// Level 40's chase: the player's car drives on stage by stage; each stage is won when the
// enemies left fall to its KillsOnMove entry, which blows up that stage's enemy car.
#include <vector>

#include "enemies/EnemyCarParts40.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Level40Manager : public engine::Component {
public:
    engine::Ref<engine::GameObject> PlayerCar;  // its state machine has the int "MoveIndex"
    int PlayerMoveNumber = 0;
    float DelayBetweenMoves = 1;
    std::vector<engine::Ref<engine::GameObject>> EnemyCars;  // one per stage
    std::vector<EnemyCarParts40> EnemyCarExplosive;          // one per stage
    float BlastRadius = 7;
    float BlastForce = 1000;
    std::vector<int> KillsOnMove;  // enemies left at which each stage is won
    bool IsLevelStarted = false, IsDoNextMove = false, IsEndReached = false;

    void Update() override;

    void Move_Process();
};

/*
 * Steps through the stages listed in KillsOnMove. Update detects that a stage is won and raises
 * IsDoNextMove, the same call then advances PlayerMoveNumber, and Move_Process applies the new
 * stage after a delay. IsEndReached ends the polling.
 */
#include "enemies/Level40Manager.h"

#include "enemies/EnemyShared.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "mission/GameSceneData_Script.h"

void Level40Manager::Update() {
    if (IsEndReached) return;
    GameSceneData_Script* c = enemies::Controller();
    if (c && (IsLevelStarted || enemies::GamePlayStarted())) {
        if (!IsLevelStarted) {
            IsLevelStarted = true;
            IsDoNextMove = true;
            // The shared advance below adds one, so starting from -1 makes the first stage 0.
            PlayerMoveNumber = -1;
        } else if (PlayerMoveNumber >= 0 && PlayerMoveNumber < static_cast<int>(KillsOnMove.size()) &&
                   KillsOnMove[static_cast<size_t>(PlayerMoveNumber)] >= c->TotalEnemies) {
            // The car is picked before the number advances, so it belongs to the stage just won.
            IsDoNextMove = true;
            // Level data may give fewer cars than stages: that stage has nothing to blow up.
            if (PlayerMoveNumber < static_cast<int>(EnemyCarExplosive.size()))
                EnemyCarExplosive[static_cast<size_t>(PlayerMoveNumber)].BoomEffect(BlastRadius, BlastForce);
        }
    }
    if (!IsDoNextMove) return;
    IsDoNextMove = false;
    ++PlayerMoveNumber;
    // With KillsOnMove {5, 2}, falling to 5 enemies moves on to stage 1; falling to 2 gives 2,
    // which equals the size, and ends the chase. An empty list ends it at the start.
    if (PlayerMoveNumber < static_cast<int>(KillsOnMove.size())) Invoke("Move_Process", DelayBetweenMoves);
    else IsEndReached = true;
}

void Level40Manager::Move_Process() {
    if (engine::GameObject* car = PlayerCar.get())
        if (auto* a = car->GetComponent<engine::Animator>()) a->SetInteger("MoveIndex", PlayerMoveNumber);
    if (PlayerMoveNumber >= 0 && PlayerMoveNumber < static_cast<int>(EnemyCars.size()))
        enemies::SetActive(EnemyCars[static_cast<size_t>(PlayerMoveNumber)], true);
}

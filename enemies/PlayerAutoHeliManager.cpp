/*
 * Sends a fixed series of animator triggers, each held back until the mission's enemy count has
 * dropped far enough. The first frame of gameplay stores the starting count and makes the first
 * move. From then on CheckArea raises CanMoveNext and MoveOn advances, until the end is reached
 * and the component disables itself.
 */
#include "enemies/PlayerAutoHeliManager.h"

#include <string>

#include "enemies/EnemyShared.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "mission/GameSceneData_Script.h"

void PlayerAutoHeliManager::Update() {
    GameSceneData_Script* c = enemies::Controller();
    if (!CanMove && c && enemies::GamePlayStarted()) {
        CanMove = true;
        TotalEnemies = c->TotalEnemies;
        MoveOn();
    }
    if (!CanMove) return;
    if (!hasReachedEnd) {
        CheckArea();
        if (!hasReachedEnd && CanMoveNext) {
            CanMoveNext = false;
            MoveOn();
        }
        return;
    }
    engine::Log::Info("All Check Points Cleared");
    setEnabled(false);
}

void PlayerAutoHeliManager::CheckArea() {
    GameSceneData_Script* c = enemies::Controller();
    // MoveOn has already counted the current move, so MoveIndex 1 means area 0.
    const int area = MoveIndex - 1;
    // Level data must give every area its count; without one the flight waits there.
    if (!c || area < 0 || area >= static_cast<int>(NumberOfEnemyPerArea.size())) return;
    const int needed = NumberOfEnemyPerArea[static_cast<size_t>(area)];
    engine::Log::Info("Move Index :" + std::to_string(MoveIndex) + ", V1 :" + std::to_string(needed - TotalEnemies) +
                      ", V2 :" + std::to_string(c->TotalEnemies));
    // With 10 enemies at the start and a needed count of 4, the area is cleared once 6 or fewer
    // are left.
    if (TotalEnemies - needed >= c->TotalEnemies) CanMoveNext = true;
}

void PlayerAutoHeliManager::MoveOn() {
    engine::Animator* a = myAnimator.get();
    if (MoveIndex < TotalMoves) {
        ++MoveIndex;
        if (a) a->SetTrigger("Move_" + std::to_string(MoveIndex));
        return;
    }
    // With TotalMoves 2, successive calls send Move_1, Move_2 and Move_E; the last also sets
    // hasReachedEnd.
    if (MoveIndex == TotalMoves) {
        ++MoveIndex;
        if (a) a->SetTrigger("Move_E");
    }
    hasReachedEnd = true;
}

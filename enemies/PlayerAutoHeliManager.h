#pragma once
// The player's helicopter: flies on to the next area ("Move_1", "Move_2", ... then "Move_E")
// each time enough enemies have been killed since the mission started.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class PlayerAutoHeliManager : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;
    int MoveIndex = 0;
    int TotalMoves = 0;
    bool CanMoveNext = false;  // the current area is cleared
    bool hasReachedEnd = false;
    bool CanMove = false;
    int TotalEnemies = 0;  // the mission's count when the flight starts
    std::vector<int> NumberOfEnemyPerArea;  // kills since the start at which area i is cleared

    void Update() override;

private:
    void CheckArea();
    void MoveOn();
};

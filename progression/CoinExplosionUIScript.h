#pragma once
// A coin shower: a burst of coin copies scattered around the shower, then flown one by one to
// FinalTarget (the cash display).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CoinMovementScript;

class CoinExplosionUIScript : public engine::Component {
public:
    engine::Ref<CoinMovementScript> coin;  // template coin
    engine::Ref<engine::Transform> FinalTarget;
    std::vector<engine::Ref<CoinMovementScript>> Cash;  // coins of the current burst
    int CoinAmount = 0;
    float RandomRangeValue = 15;  // half-width of the scatter square
    float ExplosionForce = 0;     // hundreds of units per second
    float MoveSpeed = 0;          // hundreds of units per second
    float MoveDelay = 0;          // seconds between scatter and first flight

    // The routine of one shower, for the caller to start on this component.
    engine::Routine StartCoins();
    // Starts one shower on this component.
    void StartCoin();
};

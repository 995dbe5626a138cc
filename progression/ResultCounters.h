#pragma once
// What both result screens share: the cash paid when the screen first becomes active, and the
// two counters (level reward, head shots) that run once StartRewardSystem was called.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CoinExplosionUIScript;

class ResultCounters : public engine::Component {
public:
    engine::Ref<CoinExplosionUIScript> coinExplosion;
    engine::Ref<engine::Button> VideoButton;
    engine::Ref<engine::Image> LevelReward, HeadShotReward;
    engine::Ref<engine::Text> LevelRewardText, HeadShotText, CashText;
    float DampingSpeedLevelReward = 0;  // fill units per second
    float DampingSpeedHeadShot = 0;
    float RewardGained = 20;  // base cash reward
    float TotalHeadShot = 2;  // overwritten when the screen starts
    float reward = 0, hs = 0;
    bool StartReward = false;
    bool IsDone = false;
    float TotalReward = 0;  // cash paid when the screen started

    void Update() override;

    // "+" and the value rounded, at least two digits: "+05", "+1520".
    static std::string CounterLabel(float value);

protected:
    // Pays RewardGained + 25 per head shot (at least one) into "Cash".
    void PayOnStart();
    void ShowCash();
    void StartShower();
};

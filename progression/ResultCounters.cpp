/*
 * Pays the mission's cash at once, then plays two counters that show it. PayOnStart zeroes the
 * bars and labels, adds the cash to the saved balance and refreshes the cash label. Update waits
 * for StartReward, then moves bars and numbers frame by frame and starts the coin shower once. The
 * counters are display alone, so leaving the screen early does not change what was paid.
 */
#include "progression/ResultCounters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mission/GameSceneData_Script.h"
#include "mission/SavedProgress.h"
#include "progression/CoinExplosionUIScript.h"

namespace {
float MoveTowards(float from, float to, float maxStep) {
    // A step that covers the rest lands exactly on the target, so the fill settles at 1 and does
    // not swing around it.
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

// Runs one counter: the fill towards 1, the shown value towards `goal` by the fill.
float RunCounter(engine::Image* fill, float speed, float shown, float goal) {
    if (!fill) return shown;
    fill->fillAmount = MoveTowards(fill->fillAmount, 1.0f, speed * engine::Time::deltaTime());
    // The fill is the share of the remaining gap: goal 20, shown 0 and fill 0.1 give 2, then fill
    // 0.2 gives 2 + 18 * 0.2 = 5.6.
    return shown + (goal - shown) * std::clamp(fill->fillAmount, 0.0f, 1.0f);
}
}  // namespace

std::string ResultCounters::CounterLabel(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "+%02ld", std::lround(value));
    return buf;
}

void ResultCounters::PayOnStart() {
    if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) {
        // A mission without head shots pays as one.
        if (c->TotalHeadShots <= 0) c->TotalHeadShots = 1;
        TotalHeadShot = c->TotalHeadShots;
    } else if (TotalHeadShot <= 0) {
        TotalHeadShot = 1;
    }
    if (LevelReward) LevelReward->fillAmount = 0;
    if (HeadShotReward) HeadShotReward->fillAmount = 0;
    if (LevelRewardText) LevelRewardText->text = "+0";
    if (HeadShotText) HeadShotText->text = "+0";
    // A RewardGained of 20 with 2 head shots pays 20 + 2 * 25 = 70.
    TotalReward = RewardGained + TotalHeadShot * 25.0f;
    SavedProgress::AddCash(TotalReward);
    ShowCash();
}

void ResultCounters::ShowCash() {
    if (CashText) CashText->text = std::to_string(engine::Prefs::GetInt(SavedProgress::Cash, 0));
}

void ResultCounters::StartShower() {
    if (coinExplosion) coinExplosion->StartCoin();
}

void ResultCounters::Update() {
    if (!StartReward) return;
    reward = RunCounter(LevelReward.get(), DampingSpeedLevelReward, reward, RewardGained);
    if (LevelRewardText) LevelRewardText->text = CounterLabel(reward);
    hs = RunCounter(HeadShotReward.get(), DampingSpeedHeadShot, hs, TotalHeadShot);
    if (HeadShotText) HeadShotText->text = CounterLabel(hs);
    if (!IsDone && LevelReward && LevelReward->fillAmount > 0.9f) {
        IsDone = true;
        StartShower();
    }
}

/*
 * Reads and updates saved progress directly in Prefs, keeping no copy of its own, so each call
 * sees the latest stored value. First-launch set-up writes the defaults before the counters go up,
 * and sums and reads are bounded so that odd stored values stay usable.
 */
#include "mission/SavedProgress.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/World.h"
#include "engine/store/Prefs.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetFloat;
using engine::Prefs::SetInt;

std::string SavedProgress::Indexed(const std::string& prefix, int index) { return prefix + std::to_string(index); }

void SavedProgress::RunFirstLaunchAndCounters() {
    // The app's set-up and the splash both ask; a launch counts once.
    static uint64_t countedWorld = 0;
    const uint64_t world = engine::World::current().serial();
    if (countedWorld == world) return;
    // The static outlives a World, so a World with another serial counts as a new launch even
    // within one process.
    countedWorld = world;
    if (GetInt(Init, 0) == 0) {
        SetInt(Init, 1);
        SetInt(Level, 0);
        SetInt(Cash, 0);
        SetInt(RateUs, 0);
        SetInt(PrivacyPolicy, 0);
        SetInt(Music, 1);
        SetInt(Vibration, 1);
        SetFloat(Sensitivity, 0.45f);
        SetInt(ShowAdsOnRetryKey(0), 0);
        // Starts at -1 because the increment below also runs on the first launch: this counter
        // then reads 0 while UserCounter reads 1.
        SetInt(GameOnValue, -1);
    }
    SetInt(UserCounter, SaturatingAdd(GetInt(UserCounter, 0), 1));
    SetInt(GameOnValue, SaturatingAdd(GetInt(GameOnValue, 0), 1));
}

int SavedProgress::CurrentLevel() { return std::max(GetInt(Level, 0), 0); }

int SavedProgress::SaturatingAdd(int value, int delta) {
    // Widened before adding, since INT_MAX + 1 in int would be undefined overflow.
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int SavedProgress::AddCash(double amount) {
    const int before = GetInt(Cash, 0);
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(amount)) return before;
    // Truncation is toward zero: 2.7 adds 2, -2.7 takes 2.
    const double sum = static_cast<double>(before) + std::trunc(amount);
    const int balance = static_cast<int>(std::clamp(sum, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    SetInt(Cash, balance);
    return balance;
}

float SavedProgress::LookSensitivity() {
    const float s = engine::Prefs::GetFloat(Sensitivity, 0.0f);
    // Tested before the clamp, which would turn infinity into 2.0 and let NaN through.
    if (!std::isfinite(s)) return SensitivityDefault;
    return std::clamp(s, SensitivityMin, SensitivityMax);
}

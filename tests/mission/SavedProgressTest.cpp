// First-run values, launch counters and the key families of the saved progress store.
#include <climits>
#include <cmath>

#include "MissionTestWorld.h"

namespace missiontest {
namespace {

using SavedProgressTest = MissionTest;

// Keys whose first-run value is 0 are read with a fallback of -7, so a key that was never written
// shows up as -7 instead of passing as a zero.
TEST_F(SavedProgressTest, FirstLaunchWritesDefaultsThenEveryLaunchCounts) {
    SavedProgress::RunFirstLaunchAndCounters();
    EXPECT_EQ(Int("Init"), 1);
    EXPECT_EQ(Int("Level", -7), 0);
    EXPECT_EQ(Int("Cash", -7), 0);
    EXPECT_EQ(Int("RateUs", -7), 0);
    EXPECT_EQ(Int("PrivacyPolicy", -7), 0);
    EXPECT_EQ(Int("Music"), 1);
    EXPECT_EQ(Int("Vibration"), 1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.45f);
    EXPECT_EQ(Int("ShowAdsOnRetry_OnLevel_0", -7), 0);
    // The first launch sets this counter to -1 and the same call then counts once: -1 + 1 = 0. The
    // relaunch below takes it to 1, one behind UserCounter.
    EXPECT_EQ(Int("_#GAME_ON_VALUE_", -7), 0);
    EXPECT_EQ(Int("UserCounter"), 1);

    // Progress made before the next launch is not re-initialised.
    SetInt("Level", 5);
    SetInt("Cash", 300);
    w.Restart();
    SavedProgress::RunFirstLaunchAndCounters();
    EXPECT_EQ(Int("Level"), 5);
    EXPECT_EQ(Int("Cash"), 300);
    EXPECT_EQ(Int("UserCounter"), 2);
    EXPECT_EQ(Int("_#GAME_ON_VALUE_"), 1);
}

TEST_F(SavedProgressTest, InitAlreadySetLeavesMissingKeysToTheirDefaults) {
    // Init at 1 marks the store as already set up, so the defaults are skipped and just the
    // counters run. Sensitivity and Music then read as the zero fallbacks, not 0.45 and 1.
    SetInt("Init", 1);
    SavedProgress::RunFirstLaunchAndCounters();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.0f);
    EXPECT_EQ(Int("Music"), 0);
    EXPECT_EQ(Int("_#GAME_ON_VALUE_"), 1);  // never set to -1: counts from the default 0
    EXPECT_EQ(Int("UserCounter"), 1);
}

// Hand-edited stores can hold counters at the ends of the int range: they stay there.
TEST_F(SavedProgressTest, CountersAndCashSaturateInsteadOfWrapping) {
    SetInt("Init", 1);
    SetInt("UserCounter", INT_MAX);
    SetInt("_#GAME_ON_VALUE_", INT_MAX);
    SavedProgress::RunFirstLaunchAndCounters();
    EXPECT_EQ(Int("UserCounter"), INT_MAX);
    EXPECT_EQ(Int("_#GAME_ON_VALUE_"), INT_MAX);

    // The sum is clamped to the int range and its fraction dropped: 100 + 25.9 gives 125. Amounts
    // such as 1e30 lie far outside int, where a direct conversion would be undefined, and NaN
    // leaves the balance as it was.
    struct Case { int before; double amount; int after; } cases[] = {
        {INT_MAX - 10, 1000, INT_MAX}, {INT_MAX, 1e30, INT_MAX}, {INT_MIN + 5, -100, INT_MIN},
        {100, 25.9, 125},              {100, std::nan(""), 100}, {0, -1e30, INT_MIN},
    };
    for (const Case& c : cases) {
        SetInt("Cash", c.before);
        EXPECT_EQ(SavedProgress::AddCash(c.amount), c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(Int("Cash"), c.after);
    }
    EXPECT_EQ(SavedProgress::SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SavedProgress::SaturatingAdd(INT_MIN, -1), INT_MIN);
}

TEST_F(SavedProgressTest, ASavedLevelAtTheTopDoesNotWrapToTheFirstMission) {
    // With Init set, first-launch defaults are skipped and the controller loads the Level seeded
    // next.
    SetInt("Init", 1);
    SetInt("Level", INT_MAX);
    GameSceneData_Script* c = LoadController();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Level, INT_MAX);
}

TEST_F(SavedProgressTest, LookSensitivityReadsWithinTheSlidersRange) {
    // Values that are not finite (NaN, infinity) fall back to the first-launch 0.45. Finite ones
    // are clamped to the nearer end, so 3e38 reads as the maximum and -50 as the minimum.
    struct Case { float saved, read; } cases[] = {
        {0.7f, 0.7f}, {std::nanf(""), 0.45f}, {INFINITY, 0.45f}, {3e38f, SavedProgress::SensitivityMax},
        {-50.0f, SavedProgress::SensitivityMin},
    };
    for (const Case& c : cases) {
        engine::Prefs::SetFloat("Sensitivity", c.saved);
        EXPECT_EQ(SavedProgress::LookSensitivity(), c.read) << c.saved;
    }
}

TEST_F(SavedProgressTest, KeyFamiliesUsePlainDecimalIndices) {
    // These strings name values already in players' stores, so a changed prefix, separator or
    // padding would leave saved unlocks unread. Index 3 ends in "_3" and 10 in "_10", with no
    // leading zeros.
    struct Case { std::string got, want; };
    const Case cases[] = {
        {SavedProgress::TileKey(SavedProgress::SniperIndexVal, 3), "$SniperIndexVal_3"},
        {SavedProgress::TileKey(SavedProgress::RifleIndexVal, 10), "$RifleIndexVal_10"},
        {SavedProgress::TileVideosKey(SavedProgress::RifleIndexVal, 10), "$RifleIndexVal_10_HasRewardUnlockValue_"},
        {SavedProgress::ShowAdsOnRetryKey(12), "ShowAdsOnRetry_OnLevel_12"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace missiontest

// First-run values, launch counters and the key families of the saved progress store.
#include "MissionTestWorld.h"

namespace missiontest {
namespace {

using SavedProgressTest = MissionTest;

TEST_F(SavedProgressTest, FirstLaunchWritesDefaultsThenEveryLaunchCounts) {
    SavedProgress::RunFirstLaunchAndCounters();
    EXPECT_EQ(Int("Init"), 1);
    // The default of -7 tells a stored 0 from a missing key, which would otherwise both read as 0.
    EXPECT_EQ(Int("Level", -7), 0);
    EXPECT_EQ(Int("Cash", -7), 0);
    EXPECT_EQ(Int("RateUs", -7), 0);
    EXPECT_EQ(Int("PrivacyPolicy", -7), 0);
    EXPECT_EQ(Int("Music"), 1);
    EXPECT_EQ(Int("Vibration"), 1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.45f);
    EXPECT_EQ(Int("ShowAdsOnRetry_OnLevel_0", -7), 0);
    // The first launch stores -1 and the launch counter then adds one, giving 0. The second launch
    // gives 1, while "UserCounter" goes from 1 to 2.
    EXPECT_EQ(Int("_#GAME_ON_VALUE_", -7), 0);
    EXPECT_EQ(Int("UserCounter"), 1);

    // Progress made before the next launch is not re-initialised.
    SetInt("Level", 5);
    SetInt("Cash", 300);
    // The store has to outlive the restart, as "Init" in it is what keeps the second run from
    // writing the defaults over level 5 and 300 cash.
    w.Restart();
    SavedProgress::RunFirstLaunchAndCounters();
    EXPECT_EQ(Int("Level"), 5);
    EXPECT_EQ(Int("Cash"), 300);
    EXPECT_EQ(Int("UserCounter"), 2);
    EXPECT_EQ(Int("_#GAME_ON_VALUE_"), 1);
}

// "Init" alone decides whether defaults are written; single missing keys are not filled in.
// Sensitivity therefore reads 0 and not 0.45, and Music reads as off.
TEST_F(SavedProgressTest, InitAlreadySetLeavesMissingKeysToTheirDefaults) {
    SetInt("Init", 1);
    SavedProgress::RunFirstLaunchAndCounters();
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.0f);
    EXPECT_EQ(Int("Music"), 0);
    EXPECT_EQ(Int("_#GAME_ON_VALUE_"), 1);  // never set to -1: counts from the default 0
    EXPECT_EQ(Int("UserCounter"), 1);
}

// These strings are the names progress is stored under, so a change in their form would lose what
// players have saved. Indices have no padding: 3 gives "_3" and 10 gives "_10".
TEST_F(SavedProgressTest, KeyFamiliesUsePlainDecimalIndices) {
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

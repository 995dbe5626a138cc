#pragma once
// Every key of the saved progress store, with its type and the default read before it is
// written. Keys whose owners live in later subsystems (shop, key rewards, reward showcase,
// pop-up scheduler) are listed here too, so the register stays in one place; their owners
// name them through these constants.
#include <string>

struct SavedProgress {
    // Progress and economy (int unless noted).
    static inline const std::string Init = "Init";                    // 0 = first run not yet initialised
    static inline const std::string Level = "Level";                  // missions completed = next mission's index
    static inline const std::string Cash = "Cash";                    // cash balance
    static inline const std::string UserCounter = "UserCounter";      // launches
    static inline const std::string GameOnValue = "_#GAME_ON_VALUE_"; // second launch counter (pop-up scheduler)
    static inline const std::string ShopIsBeingOpened = "ShopIsBeingOpened";  // 1 = mission 8 shop shown
    static inline const std::string RateUs = "RateUs";
    static inline const std::string PrivacyPolicy = "PrivacyPolicy";
    static inline const std::string ShowAdsOnRetry = "ShowAdsOnRetry_OnLevel_";  // + mission number
    static inline const std::string DirectGamplay = "DirectGamplay";

    // Settings.
    static inline const std::string Music = "Music";
    static inline const std::string Vibration = "Vibration";
    static inline const std::string Sensitivity = "Sensitivity";  // float, default 0.0
    static inline const std::string Quality = "Quality";  // graphics: 0 Auto (default), 1 Low, 2 Medium, 3 High

    // Key rewards; "NumberOfKeys_Want" reads -1 until initialised.
    static inline const std::string NumberOfKeys_Have = "NumberOfKeys_Have";
    static inline const std::string NumberOfKeys_Want = "NumberOfKeys_Want";
    static inline const std::string NumberOfKeys_Used = "NumberOfKeys_Used";
    static constexpr int NumberOfKeys_WantUnset = -1;

    // Shop; "$ValueSet" reads -1 until initialised. Tile keys are prefix + index.
    static inline const std::string ValueSet = "$ValueSet";
    static constexpr int ValueSetUnset = -1;
    static inline const std::string CharacterSkinIndexVal = "$CharacterSkinIndexVal_";
    static inline const std::string CharacterSkinsVal = "$CharacterSkinsVal";
    static inline const std::string SniperIndexVal = "$SniperIndexVal_";
    static inline const std::string SniperVal = "$SniperVal";
    static inline const std::string RifleIndexVal = "$RifleIndexVal_";
    static inline const std::string RifleVal = "$RifleVal";
    static inline const std::string BazukaIndexVal = "$BazukaIndexVal_";
    static inline const std::string BazukaVal = "$BazukaVal";
    static inline const std::string HasRewardUnlockValue = "_HasRewardUnlockValue_";  // default 3 on read
    static constexpr int HasRewardUnlockDefault = 3;
    static inline const std::string HasActiveTry = "_Active_Try_Give_";

    // Reward showcase.
    static inline const std::string Active_Reward = "_Reward_Activated";
    static inline const std::string CharacterMatIndexVal = "_Character_InUseIndex";
    static inline const std::string SniperMatIndexVal = "_Sniper_MatInUseIndex";
    static inline const std::string RifleMatIndexVal = "_Rifle_MatInUseIndex";
    static inline const std::string BazukaMatIndexVal = "_Bazuka_MatInUseIndex";
    static inline const std::string KeepRewardActive = "_Keep_Reward";

    // Key families: plain decimal index, no sign or padding.
    static std::string Indexed(const std::string& prefix, int index);
    static std::string ShowAdsOnRetryKey(int missionNumber) { return Indexed(ShowAdsOnRetry, missionNumber); }
    static std::string TileKey(const std::string& prefix, int index) { return Indexed(prefix, index); }
    static std::string TileVideosKey(const std::string& prefix, int index) {
        return Indexed(prefix, index) + HasRewardUnlockValue;
    }

    // First-run values (when "Init" reads 0), then both launch counters; once per launch
    // (World), however many callers ask.
    static void RunFirstLaunchAndCounters();
    // The saved "Level" (missions won), a negative value read as 0.
    static int CurrentLevel();

    // "Cash" read-modify-write (the amount's fraction dropped); returns the new balance. The
    // balance saturates at the int range instead of wrapping.
    static int AddCash(double amount);

    // Counters saturate too: a hand-edited INT_MAX stays INT_MAX instead of wrapping negative.
    static int SaturatingAdd(int value, int delta);

    // The saved look sensitivity as the settings slider can set it: NaN or infinite reads as
    // the first-run 0.45, anything else is clamped to the slider's range.
    static constexpr float SensitivityMin = 0.0f, SensitivityMax = 2.0f, SensitivityDefault = 0.45f;
    static float LookSensitivity();
};

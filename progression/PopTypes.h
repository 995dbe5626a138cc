#pragma once
// The pop-ups between missions; the scheduler holds the one in progress.
enum class PopTypes {
    None = 0,
    RateUs = 1,
    TrySniperOnReward = 3,
    TryRifleOnReward = 4,
    TryBazukaOnReward = 5,
    TryChracterOnReward = 6,
    TryKeepReward = 7,
    NewWeapon = 8,
    KeysRewards = 9,
};

// "RateUs", "TrySniperOnReward"...; null for a value outside the list.
const char* PopTypeName(PopTypes type);

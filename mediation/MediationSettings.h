#pragma once
// Keys and ad unit ids of the networks, read from content/sdk/settings.json (never from code, never
// logged). A missing or wrongly typed entry is logged by its name and left empty, so the SDK that
// needs it fails to start instead of the game stopping.
#include <filesystem>
#include <string>

struct AdMobUnitIds {
    std::string banner, squareBanner, interstitial, rewarded, appOpen;
};

struct MediationSettings {
    std::string maxSdkKey;
    std::string maxInterstitialAdUnitId, maxRewardedAdUnitId, maxBannerAdUnitId, maxMRecAdUnitId;
    AdMobUnitIds admob;      // the game's own units (scene data may replace them)
    AdMobUnitIds admobTest;  // AdMob's published test units, for UseTestAds
    std::string gameAnalyticsGameKey, gameAnalyticsSecretKey;
    std::string pingAddress;  // the public host the connectivity probe pings

    // content/sdk/settings.json on the asset search path, read once.
    static const MediationSettings& Get();
    static MediationSettings Load(const std::filesystem::path& file);
};

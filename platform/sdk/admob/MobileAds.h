#pragma once
// The AdMob SDK: initialisation and the loads of its five formats. Ad unit ids must have AdMob's
// form ("ca-app-pub-", 16 digits, "/", 10 digits). Loads fail until Initialize has completed, and
// without a network. Every callback arrives inside SdkHub::Tick.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/AdFormat.h"
#include "sdk/Json.h"
#include "sdk/admob/AdMobTypes.h"

namespace sdk {
class SdkHub;
}

namespace sdk::admob {

class BannerView;
class InterstitialAd;
class RewardedAd;
class AppOpenAd;

class MobileAds {
public:
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<LoadAdError> error)>;

    explicit MobileAds(SdkHub& hub) : hub_(hub) {}

    // Throws SdkException when the profile says the start fails; otherwise onComplete runs after
    // the profile's delay (or never).
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialized() const { return initialized_; }
    void SetRaiseAdEventsOnMainThread(bool on);

    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position);
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> onLoaded);
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded);
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       LoadCallback<AppOpenAd> onLoaded);

    // --- for the ad objects ---
    SdkHub& Hub() { return hub_; }
    // The outcome of one load request of `format`: no value when it fills.
    std::optional<LoadAdError> DecideLoad(AdFormat format, const std::string& adUnitId);
    std::size_t NextShowUse(AdFormat format) { return showUses_[static_cast<std::size_t>(format)]++; }
    std::uint64_t NextSerial() { return ++serial_; }

private:
    template <class Ad>
    void LoadFullscreen(AdFormat format, const std::string& call, const std::string& adUnitId, const Json& args,
                        LoadCallback<Ad> onLoaded);

    SdkHub& hub_;
    bool initialized_ = false;
    std::array<std::size_t, kAdFormatCount> loadUses_{};
    std::array<std::size_t, kAdFormatCount> showUses_{};
    std::uint64_t serial_ = 0;
};

bool IsAdMobUnitId(const std::string& id);

}  // namespace sdk::admob

#pragma once
// The AppLovin MAX SDK. The SDK key must be set before InitializeSdk and have MAX's form
// (86 letters, digits, "-" or "_"); it is never logged. Ad unit ids are 16 hexadecimal digits;
// any other id fails to load. Until the SDK has started every load fails. Banners and MRECs load
// when created, stay hidden until shown, and reload by themselves after a failed load.
// Every callback arrives inside SdkHub::Tick.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/AdFormat.h"
#include "sdk/Event.h"
#include "sdk/Json.h"
#include "sdk/OverlayHost.h"
#include "sdk/max/MaxCallbacks.h"
#include "sdk/max/MaxTypes.h"

namespace sdk {
class SdkHub;
}

namespace sdk::max {

class MaxSdk {
public:
    explicit MaxSdk(SdkHub& hub) : hub_(hub) {}

    Event<const SdkConfiguration&> OnSdkInitializedEvent;
    FullscreenCallbacks Interstitial;
    RewardedCallbacks Rewarded;
    AdViewCallbacks Banner;
    AdViewCallbacks MRec;

    void SetSdkKey(const std::string& sdkKey);
    void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& advertisingIds);
    // Throws SdkException without a valid SDK key or when the profile says the start fails;
    // otherwise OnSdkInitializedEvent fires after the profile's delay (or never).
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    void SetVerboseLogging(bool on);
    bool IsVerboseLoggingEnabled() const { return verbose_; }

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void UpdateBannerPosition(const std::string& adUnitId, BannerPosition position);
    void UpdateBannerPosition(const std::string& adUnitId, float x, float y);
    void DestroyBanner(const std::string& adUnitId);

    void CreateMRec(const std::string& adUnitId, AdViewPosition position);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);
    void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position);
    void UpdateMRecPosition(const std::string& adUnitId, float x, float y);
    void DestroyMRec(const std::string& adUnitId);

private:
    struct FullscreenUnit {
        bool loading = false;
        bool ready = false;
    };
    struct AdView {
        BannerContent content;
        bool visible = false;
        bool loaded = false;
        bool onScreen = false;
        bool revenueDone = false;
        bool revenuePending = false;
        std::uint64_t generation = 0;  // bumped on destroy: pending loads of the old view are dropped
        std::map<std::string, std::string> extras;
    };
    using ViewKey = std::pair<AdFormat, std::string>;

    // Why a load cannot be made now, if it cannot.
    std::optional<ErrorInfo> LoadBlocker(const std::string& adUnitId) const;
    AdInfo MakeAdInfo(AdFormat format, const std::string& adUnitId);
    FullscreenCallbacks& CallbacksOf(AdFormat format);
    AdViewCallbacks& ViewCallbacksOf(AdFormat format);
    void LoadFullscreen(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void ShowFullscreen(AdFormat format, const std::string& adUnitId);

    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
    void LoadView(AdFormat format, const std::string& adUnitId, std::uint64_t generation);
    AdView* FindView(AdFormat format, const std::string& adUnitId, const char* call);
    void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible, const char* call);
    void MoveView(AdFormat format, const std::string& adUnitId, BannerAnchor anchor, float x, float y, const char* call,
                  Json args);
    void DestroyView(AdFormat format, const std::string& adUnitId, const char* call);
    void SyncView(AdFormat format, const std::string& adUnitId);
    void CheckViewRevenue(AdFormat format, const std::string& adUnitId, std::uint64_t generation);

    SdkHub& hub_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool verbose_ = false;
    std::map<std::pair<AdFormat, std::string>, FullscreenUnit> units_;
    std::map<ViewKey, AdView> views_;
    std::array<std::size_t, kAdFormatCount> loadUses_{};
    std::array<std::size_t, kAdFormatCount> showUses_{};
    std::uint64_t serial_ = 0;
};

bool IsMaxAdUnitId(const std::string& id);
bool IsMaxSdkKey(const std::string& key);

}  // namespace sdk::max

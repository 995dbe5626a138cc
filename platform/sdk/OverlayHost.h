#pragma once
// Where the SDKs' own screens appear: full-screen ads and forms, banners, toasts and dialogs.
// The windowed front end draws them; HeadlessOverlayHost records them. All calls come on the
// main thread, from SDK calls or from SdkHub::Tick.
#include <functional>
#include <string>
#include <string_view>

namespace sdk {

struct FullscreenContent {
    std::string title;   // e.g. "AdMob rewarded video"
    std::string source;  // "admob", "max", "ump"
    bool rewarded = false;
    double duration = 1.0;   // seconds until the ad may be closed as watched
    bool watchToEnd = true;  // the headless host's planned outcome when it closes the ad
};

enum class BannerAnchor { TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft, BottomCenter, BottomRight, Custom };

struct BannerContent {
    std::string id;      // unique per banner view; a second ShowBanner with the same id moves it
    std::string source;  // "admob" or "max"
    std::string format;  // "banner" or "mrec"
    int width = 320;     // density-independent pixels; -1: full screen width
    int height = 50;
    BannerAnchor anchor = BannerAnchor::BottomCenter;
    float x = 0, y = 0;  // with BannerAnchor::Custom: top-left corner
};

struct DialogContent {
    std::string title;
    std::string message;
    std::string positiveButton;
    bool cancelable = true;
};

class OverlayHost {
public:
    virtual ~OverlayHost() = default;

    // onClosed(watchedToEnd) must be called exactly once, when the ad leaves the screen.
    virtual void ShowFullscreenAd(const FullscreenContent& content, std::function<void(bool watchedToEnd)> onClosed) = 0;
    virtual void ShowToast(std::string_view text, double seconds) = 0;
    // onPressed is called once, when the positive button is pressed; the dialog then closes.
    virtual void ShowDialog(const DialogContent& content, std::function<void()> onPressed) = 0;
    virtual void ShowBanner(const BannerContent& banner) = 0;
    virtual void HideBanner(std::string_view id) = 0;

    // Takes the top full-screen screen off as if closed (watched to end when its time is up):
    // for an ad that never closes. False when none is open or the host cannot.
    virtual bool DismissFullscreen() { return false; }

    // Called by SdkHub::Tick before it delivers callbacks, with the hub's clock.
    virtual void Update(double realNow) { (void)realNow; }
};

}  // namespace sdk

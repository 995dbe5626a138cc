#pragma once
// Screens the platform puts over the game: full-screen advertisements, banners, toasts and alert
// dialogs. The windowed front end shows the SDK stand-ins' screens here (the renderer draws the
// layer over everything, the front end hands it pointer events first); headless runs record them
// instead (sdk::HeadlessOverlayHost).
//
// Time is the real clock handed to Update(); durations count from the last Update before a show.
// Full-screen ad: a rewarded ad's close button works at once, but only a close after `duration`
// seconds reports it watched to the end; an interstitial's close button appears after `duration`.
// Dialog: one button; pressing it calls back once and closes the dialog. Toasts queue up, one at
// a time. While an ad or a dialog is open every pointer goes to the layer.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

enum class OverlayAnchor { TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft, BottomCenter, BottomRight, Custom };

struct FullscreenAdContent {
    std::string title;
    std::string source;  // network name shown under the title
    bool rewarded = false;
    double duration = 5.0;
};

struct DialogContent {
    std::string title;
    std::string message;
    std::string button = "OK";
};

struct BannerPlacement {
    std::string id;
    std::string source;
    std::string format = "banner";
    int width = 320;  // density-independent pixels; -1: the screen's width
    int height = 50;
    OverlayAnchor anchor = OverlayAnchor::BottomCenter;
    float x = 0, y = 0;  // Custom: top-left corner, density-independent pixels
};

// A rectangle in screen pixels, top-left origin.
struct OverlayBox {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class OverlayLayer {
public:
    struct Ad {
        FullscreenAdContent content;
        double shownAt = 0;
        std::function<void(bool)> onClosed;
    };
    struct Dialog {
        DialogContent content;
        std::function<void()> onPressed;
    };
    struct Toast {
        std::string text;
        double start = 0, seconds = 0;
    };

    void ShowFullscreenAd(FullscreenAdContent content, std::function<void(bool watchedToEnd)> onClosed);
    void ShowToast(std::string text, double seconds = 2.0);
    void ShowDialog(DialogContent content, std::function<void()> onPressed);
    void ShowBanner(BannerPlacement banner);
    void HideBanner(std::string_view id);

    // Advances the clock (it never goes back).
    void Update(double now);
    double now() const { return now_; }

    // Pointer input in screen pixels; true when the layer took it (the game must not see it).
    bool PointerDown(Vec2 pos, Vec2 screen);
    bool PointerUp(Vec2 pos, Vec2 screen);
    bool PointerMove(Vec2 pos, Vec2 screen);
    // The back key (Escape): closes the ad if its close button is showing. True when used.
    bool Back();
    // Closes the top ad whatever its button shows (an ad that never closes); false when none.
    bool DismissTopAd();
    // An ad or a dialog is open.
    bool Modal() const { return !ads_.empty() || !dialogs_.empty(); }

    // What is showing.
    const Ad* TopAd() const { return ads_.empty() ? nullptr : &ads_.back(); }
    double AdRemaining() const;   // seconds until the top ad counts as watched; 0 when none
    bool AdCloseShown() const;
    const Dialog* TopDialog() const { return dialogs_.empty() ? nullptr : &dialogs_.back(); }
    const Toast* VisibleToast() const;
    const std::map<std::string, BannerPlacement, std::less<>>& banners() const { return banners_; }

    // Layout for a screen of `screen` pixels (drawing and hit tests share it).
    // Sized by the screen's shorter side, so an upright screen gets the same layout as a
    // landscape one of its width instead of one too wide for it.
    static float UiScale(Vec2 screen) { return std::min(screen.x, screen.y) / 720.0f; }
    static OverlayBox AdCloseButton(Vec2 screen);
    static OverlayBox DialogPanel(Vec2 screen);
    static OverlayBox DialogButton(Vec2 screen);
    static OverlayBox BannerBox(const BannerPlacement& b, Vec2 screen);

private:
    enum class Target { None, AdClose, DialogButton, Banner, Swallowed };
    Target HitTest(Vec2 pos, Vec2 screen) const;
    void CloseTopAd();
    void PressDialog();

    double now_ = 0;
    std::vector<Ad> ads_;          // top last
    std::vector<Dialog> dialogs_;  // top last
    std::vector<Toast> toasts_;
    std::map<std::string, BannerPlacement, std::less<>> banners_;
    Target pressed_ = Target::None;
};

}  // namespace engine

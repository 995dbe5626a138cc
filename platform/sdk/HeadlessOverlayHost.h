#pragma once
// Overlays with no screen: records what was shown, closes each full-screen ad after its duration
// with its planned outcome, and lets tests close ads early and press dialog buttons.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/OverlayHost.h"

namespace sdk {

class HeadlessOverlayHost : public OverlayHost {
public:
    struct FullscreenRecord {
        FullscreenContent content;
        double shownAt = 0;
        std::optional<double> closedAt;
        std::optional<bool> watchedToEnd;
    };
    struct ToastRecord {
        std::string text;
        double shownAt = 0;
        double seconds = 0;
    };
    struct DialogRecord {
        DialogContent content;
        double shownAt = 0;
        bool pressed = false;
    };

    void ShowFullscreenAd(const FullscreenContent& content, std::function<void(bool)> onClosed) override;
    void ShowToast(std::string_view text, double seconds) override;
    void ShowDialog(const DialogContent& content, std::function<void()> onPressed) override;
    void ShowBanner(const BannerContent& banner) override;
    void HideBanner(std::string_view id) override;
    void Update(double realNow) override;
    bool DismissFullscreen() override;

    // The most recent full-screen screen still open, or null.
    const FullscreenRecord* OpenFullscreen() const;
    // Closes the most recent open full-screen screen now; false when none is open.
    bool CloseFullscreen(bool watchedToEnd);
    const std::vector<FullscreenRecord>& FullscreenHistory() const { return fullscreen_; }

    const std::vector<ToastRecord>& Toasts() const { return toasts_; }
    std::vector<std::string> VisibleToasts() const;

    const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
    bool DialogOpen() const;
    // Presses the positive button of the most recent open dialog; false when none is open.
    bool PressDialogButton();

    const std::map<std::string, BannerContent, std::less<>>& VisibleBanners() const { return banners_; }

private:
    void Close(std::size_t index, bool watchedToEnd);

    double now_ = 0;
    std::vector<FullscreenRecord> fullscreen_;
    std::vector<std::function<void(bool)>> fullscreenClosers_;  // parallel to fullscreen_
    std::vector<ToastRecord> toasts_;
    std::vector<DialogRecord> dialogs_;
    std::vector<std::function<void()>> dialogButtons_;  // parallel to dialogs_
    std::map<std::string, BannerContent, std::less<>> banners_;
};

}  // namespace sdk

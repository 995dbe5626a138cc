#pragma once
// The SDK stand-ins' screens in the window: full-screen ads, banners, toasts and dialogs go to the
// renderer's overlay layer, which draws them over the game and takes their clicks. Hand it to the
// SDK service (as its OverlayHost) and its layer() to the windowed front end.
#include <string_view>

#include "engine/render/Overlays.h"
#include "sdk/OverlayHost.h"

namespace app {

class WindowOverlayHost : public sdk::OverlayHost {
public:
    engine::OverlayLayer& layer() { return layer_; }

    // A person closes the ad: `watchToEnd` (the headless plan) is not used here.
    void ShowFullscreenAd(const sdk::FullscreenContent& content, std::function<void(bool watchedToEnd)> onClosed) override;
    void ShowToast(std::string_view text, double seconds) override;
    void ShowDialog(const sdk::DialogContent& content, std::function<void()> onPressed) override;
    void ShowBanner(const sdk::BannerContent& banner) override;
    void HideBanner(std::string_view id) override;
    bool DismissFullscreen() override { return layer_.DismissTopAd(); }
    void Update(double realNow) override { layer_.Update(realNow); }

private:
    engine::OverlayLayer layer_;
};

}  // namespace app

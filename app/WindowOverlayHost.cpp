/*
 * Translates the SDK's screen requests into the overlay layer's own types and forwards them, so
 * neither side needs the other's structures. Callbacks are moved along, and the layer reports back
 * through them.
 */
#include "app/WindowOverlayHost.h"

#include <string>
#include <utility>

namespace app {

// ShowBanner casts between these enums by number, so a change that shifts one of these values
// stops the build. Add a new place at the same position in both lists.
static_assert(static_cast<int>(sdk::BannerAnchor::TopLeft) == static_cast<int>(engine::OverlayAnchor::TopLeft) &&
              static_cast<int>(sdk::BannerAnchor::BottomCenter) == static_cast<int>(engine::OverlayAnchor::BottomCenter) &&
              static_cast<int>(sdk::BannerAnchor::Custom) == static_cast<int>(engine::OverlayAnchor::Custom));

void WindowOverlayHost::ShowFullscreenAd(const sdk::FullscreenContent& c, std::function<void(bool)> onClosed) {
    layer_.ShowFullscreenAd({c.title, c.source, c.rewarded, c.duration}, std::move(onClosed));
}

// The view is turned into an owned string, so the text passed on does not depend on the caller's
// buffer.
void WindowOverlayHost::ShowToast(std::string_view text, double seconds) { layer_.ShowToast(std::string(text), seconds); }

void WindowOverlayHost::ShowDialog(const sdk::DialogContent& c, std::function<void()> onPressed) {
    // A dialog without a button label gets "OK", so its button is never blank.
    layer_.ShowDialog({c.title, c.message, c.positiveButton.empty() ? std::string("OK") : c.positiveButton},
                      std::move(onPressed));
}

void WindowOverlayHost::ShowBanner(const sdk::BannerContent& b) {
    engine::BannerPlacement placement;
    placement.id = b.id;
    placement.source = b.source;
    placement.format = b.format;
    placement.width = b.width;
    placement.height = b.height;
    // The two anchor lists name the same places in the same order.
    placement.anchor = static_cast<engine::OverlayAnchor>(static_cast<int>(b.anchor));
    placement.x = b.x;
    placement.y = b.y;
    layer_.ShowBanner(std::move(placement));
}

void WindowOverlayHost::HideBanner(std::string_view id) { layer_.HideBanner(id); }

}  // namespace app

/*
 * Keeps the ads, dialogs, toasts and banners that are open over the game and decides which pointer
 * events they take. The Show calls stamp timed entries with the clock that Update advances, and
 * the timing queries compare against that same clock, so nothing expires or unlocks between
 * updates. Pointer events go through HitTest, which uses the static layout functions, and a button
 * acts only when press and release land on the same target. Closing an ad or dialog takes it off
 * its stack first and runs its callback last.
 */
#include "engine/render/Overlays.h"

#include <algorithm>
#include <utility>


namespace engine {

void OverlayLayer::ShowFullscreenAd(FullscreenAdContent content, std::function<void(bool)> onClosed) {
    ads_.push_back({std::move(content), now_, std::move(onClosed)});
    // Forgets a press already under way, so one that began on an earlier ad's close button can't
    // close this ad on release.
    pressed_ = Target::None;
}

void OverlayLayer::ShowToast(std::string text, double seconds) {
    double start = now_;
    // Queues behind the last toast: at clock 10, two toasts of 2 seconds run from 10 to 12 and
    // from 12 to 14. Lengths are clamped to zero or more below, so the last entry never ends
    // before an earlier one.
    if (!toasts_.empty()) start = std::max(start, toasts_.back().start + toasts_.back().seconds);
    toasts_.push_back({std::move(text), start, std::max(0.0, seconds)});
}

void OverlayLayer::ShowDialog(DialogContent content, std::function<void()> onPressed) {
    if (content.button.empty()) content.button = "OK";
    dialogs_.push_back({std::move(content), std::move(onPressed)});
    pressed_ = Target::None;
}

void OverlayLayer::ShowBanner(BannerPlacement banner) {
    std::string id = banner.id;
    banners_[id] = std::move(banner);
}

void OverlayLayer::HideBanner(std::string_view id) {
    if (auto it = banners_.find(id); it != banners_.end()) banners_.erase(it);
}

void OverlayLayer::Update(double now) {
    now_ = std::max(now_, now);
    std::erase_if(toasts_, [&](const Toast& t) { return t.start + t.seconds <= now_; });
}

double OverlayLayer::AdRemaining() const {
    const Ad* ad = TopAd();
    return ad ? std::max(0.0, ad->shownAt + ad->content.duration - now_) : 0.0;
}

bool OverlayLayer::AdCloseShown() const {
    const Ad* ad = TopAd();
    return ad && (ad->content.rewarded || AdRemaining() <= 0.0);
}

const OverlayLayer::Toast* OverlayLayer::VisibleToast() const {
    for (const Toast& t : toasts_)
        if (t.start <= now_ && now_ < t.start + t.seconds) return &t;
    return nullptr;
}

OverlayBox OverlayLayer::AdCloseButton(Vec2 screen) {
    float k = UiScale(screen), size = 48 * k, margin = 20 * k;
    return {screen.x - margin - size, margin, size, size};
}

OverlayBox OverlayLayer::DialogPanel(Vec2 screen) {
    float k = UiScale(screen);
    float w = std::min(screen.x * 0.85f, 560 * k), h = 250 * k;
    return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
}

OverlayBox OverlayLayer::DialogButton(Vec2 screen) {
    float k = UiScale(screen);
    OverlayBox p = DialogPanel(screen);
    float w = 150 * k, h = 52 * k;
    return {p.x + p.w - w - 20 * k, p.y + p.h - h - 16 * k, w, h};
}

OverlayBox OverlayLayer::BannerBox(const BannerPlacement& b, Vec2 screen) {
    // A density-independent pixel: a 720-line screen counts as a 480 dp tall phone held sideways.
    float dp = screen.y / 480.0f;
    // On a 1280x720 screen dp is 1.5, so the default 320x50 banner becomes 480x75 pixels, and
    // BottomCenter puts it at (400, 645).
    float w = b.width < 0 ? screen.x : static_cast<float>(b.width) * dp;
    float h = static_cast<float>(b.height) * dp;
    float x = 0, y = 0;
    switch (b.anchor) {
        case OverlayAnchor::TopLeft: case OverlayAnchor::CenterLeft: case OverlayAnchor::BottomLeft: x = 0; break;
        case OverlayAnchor::TopRight: case OverlayAnchor::CenterRight: case OverlayAnchor::BottomRight: x = screen.x - w; break;
        default: x = (screen.x - w) * 0.5f; break;
    }
    switch (b.anchor) {
        case OverlayAnchor::TopLeft: case OverlayAnchor::TopCenter: case OverlayAnchor::TopRight: y = 0; break;
        case OverlayAnchor::BottomLeft: case OverlayAnchor::BottomCenter: case OverlayAnchor::BottomRight: y = screen.y - h; break;
        default: y = (screen.y - h) * 0.5f; break;
    }
    if (b.anchor == OverlayAnchor::Custom) {
        x = b.x * dp;
        y = b.y * dp;
    }
    return {x, y, w, h};
}

OverlayLayer::Target OverlayLayer::HitTest(Vec2 pos, Vec2 screen) const {
    // Top to bottom: dialogs over ads over banners.
    if (!dialogs_.empty()) return DialogButton(screen).Contains(pos) ? Target::DialogButton : Target::Swallowed;
    // A miss is Swallowed rather than None, which keeps the press from reaching banners or the
    // game underneath.
    if (!ads_.empty()) return AdCloseShown() && AdCloseButton(screen).Contains(pos) ? Target::AdClose : Target::Swallowed;
    for (const auto& [id, b] : banners_)
        if (BannerBox(b, screen).Contains(pos)) return Target::Banner;
    return Target::None;
}

bool OverlayLayer::PointerDown(Vec2 pos, Vec2 screen) {
    pressed_ = HitTest(pos, screen);
    return pressed_ != Target::None;
}

bool OverlayLayer::PointerMove(Vec2 pos, Vec2 screen) {
    return pressed_ != Target::None || HitTest(pos, screen) == Target::Swallowed;
}

bool OverlayLayer::PointerUp(Vec2 pos, Vec2 screen) {
    Target down = pressed_;
    // Cleared before a callback can run, so a screen opened by the callback starts with no press
    // held.
    pressed_ = Target::None;
    Target up = HitTest(pos, screen);
    if (down != Target::None && down == up) {
        if (down == Target::AdClose) CloseTopAd();
        else if (down == Target::DialogButton) PressDialog();
    }
    return down != Target::None || up == Target::Swallowed;
}

bool OverlayLayer::Back() {
    // With a dialog open, or an ad whose close button is still hidden, the key is used up but
    // closes nothing. With neither open it returns false.
    if (!dialogs_.empty() || !AdCloseShown()) return Modal();
    CloseTopAd();
    return true;
}

bool OverlayLayer::DismissTopAd() {
    if (ads_.empty()) return false;
    CloseTopAd();
    return true;
}

void OverlayLayer::CloseTopAd() {
    if (ads_.empty()) return;
    // Must be read before the pop, because AdRemaining looks at the top ad. A rewarded ad of 5
    // seconds closed after 3 reports false.
    bool watched = AdRemaining() <= 0.0;
    auto onClosed = std::move(ads_.back().onClosed);
    ads_.pop_back();
    // The callback may show another screen.
    if (onClosed) onClosed(watched);
}

void OverlayLayer::PressDialog() {
    if (dialogs_.empty()) return;
    // Moved out before the pop destroys the entry, and called last because it may open another
    // dialog.
    auto onPressed = std::move(dialogs_.back().onPressed);
    dialogs_.pop_back();
    if (onPressed) onPressed();
}

}  // namespace engine

/*
 * Keeps overlay state in plain lists and advances it by the clock passed to Update. Showing
 * something stamps it with the last such time, and closing or pressing marks the record instead of
 * erasing it, so indexes stay stable and histories complete. Full-screen ads end through Close,
 * whether by timeout or by request, while toasts simply expire by comparison with the clock.
 */
#include "sdk/HeadlessOverlayHost.h"

#include <utility>

namespace sdk {

// Both lists must grow together, because Close finds the callback by the record's index.
void HeadlessOverlayHost::ShowFullscreenAd(const FullscreenContent& content, std::function<void(bool)> onClosed) {
    fullscreen_.push_back({content, now_, std::nullopt, std::nullopt});
    fullscreenClosers_.push_back(std::move(onClosed));
}

void HeadlessOverlayHost::ShowToast(std::string_view text, double seconds) {
    toasts_.push_back({std::string(text), now_, seconds});
}

void HeadlessOverlayHost::ShowDialog(const DialogContent& content, std::function<void()> onPressed) {
    dialogs_.push_back({content, now_, false});
    dialogButtons_.push_back(std::move(onPressed));
}

// Showing a banner with an id already present replaces its content.
void HeadlessOverlayHost::ShowBanner(const BannerContent& banner) { banners_[banner.id] = banner; }

void HeadlessOverlayHost::HideBanner(std::string_view id) {
    auto it = banners_.find(id);
    if (it != banners_.end()) banners_.erase(it);
}

void HeadlessOverlayHost::Update(double realNow) {
    now_ = realNow;
    // Index loop: a closer may show another screen.
    for (std::size_t i = 0; i < fullscreen_.size(); ++i) {
        const auto& rec = fullscreen_[i];
        // An ad shown at 10 with duration 5 closes on the first Update at 15 or later, and
        // closedAt takes that update's time.
        if (!rec.closedAt && now_ >= rec.shownAt + rec.content.duration) Close(i, rec.content.watchToEnd);
    }
}

// The record is marked and the callback moved out before the call, because the callback may show
// another ad and reallocate both vectors. It also runs at most once.
void HeadlessOverlayHost::Close(std::size_t index, bool watchedToEnd) {
    fullscreen_[index].closedAt = now_;
    fullscreen_[index].watchedToEnd = watchedToEnd;
    auto closer = std::move(fullscreenClosers_[index]);
    fullscreenClosers_[index] = nullptr;
    if (closer) closer(watchedToEnd);
}

// The pointer is invalidated when a later ad makes the list reallocate.
const HeadlessOverlayHost::FullscreenRecord* HeadlessOverlayHost::OpenFullscreen() const {
    for (auto it = fullscreen_.rbegin(); it != fullscreen_.rend(); ++it)
        if (!it->closedAt) return &*it;
    return nullptr;
}

bool HeadlessOverlayHost::CloseFullscreen(bool watchedToEnd) {
    for (std::size_t i = fullscreen_.size(); i-- > 0;) {
        if (!fullscreen_[i].closedAt) {
            Close(i, watchedToEnd);
            return true;
        }
    }
    return false;
}

bool HeadlessOverlayHost::DismissFullscreen() {
    for (std::size_t i = fullscreen_.size(); i-- > 0;) {
        const auto& rec = fullscreen_[i];
        if (rec.closedAt) continue;
        // Counts as watched only if the content asks for it and its duration has passed: shown at
        // 10 for 5, a dismissal at 12 reports false.
        Close(i, rec.content.watchToEnd && now_ >= rec.shownAt + rec.content.duration);
        return true;
    }
    return false;
}

// The end is exclusive: a toast shown at 10 for 2 seconds is visible at 11.9 but not at 12.
std::vector<std::string> HeadlessOverlayHost::VisibleToasts() const {
    std::vector<std::string> out;
    for (const auto& t : toasts_)
        if (now_ >= t.shownAt && now_ < t.shownAt + t.seconds) out.push_back(t.text);
    return out;
}

bool HeadlessOverlayHost::DialogOpen() const {
    for (const auto& d : dialogs_)
        if (!d.pressed) return true;
    return false;
}

bool HeadlessOverlayHost::PressDialogButton() {
    for (std::size_t i = dialogs_.size(); i-- > 0;) {
        if (dialogs_[i].pressed) continue;
        // Marked before the callback runs, so a nested press reaches the next open dialog instead
        // of this one.
        dialogs_[i].pressed = true;
        auto onPressed = std::move(dialogButtons_[i]);
        dialogButtons_[i] = nullptr;
        if (onPressed) onPressed();
        return true;
    }
    return false;
}

}  // namespace sdk

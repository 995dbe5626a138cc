/*
 * Drives OverlayLayer without a renderer, through its clock, pointer and back-key calls. Time is
 * whatever the test last passed to Update, an absolute number of seconds, so countdowns are exact
 * and nothing waits. Input calls return whether the layer took the event, and outcomes arrive
 * through the callbacks given when an ad or dialog is shown. The button and banner boxes are asked
 * of the layer itself, so clicks follow the layout if it changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Overlays.h"

using engine::BannerPlacement;
using engine::DialogContent;
using engine::FullscreenAdContent;
using engine::OverlayAnchor;
using engine::OverlayBox;
using engine::OverlayLayer;
using engine::Vec2;

namespace {

const Vec2 kScreen{1280, 720};

Vec2 Centre(const OverlayBox& b) { return {b.x + b.w * 0.5f, b.y + b.h * 0.5f}; }

// Both calls are stored before they are combined. Written as one || expression, a press that was
// taken would skip the release and leave the gesture half done.
bool Click(OverlayLayer& l, Vec2 p) {
    bool down = l.PointerDown(p, kScreen);
    bool up = l.PointerUp(p, kScreen);
    return down || up;
}

// A rewarded ad can be closed at once and reports whether its time had run out; an interstitial
// has no close button until then. With 5 seconds, closing the rewarded one after 2 reports false,
// while a click on the interstitial after 4.9 reports nothing.
struct AdCase {
    const char* name;
    bool rewarded;
    double closeAt;                 // seconds after showing
    std::optional<bool> reported;   // nullopt: still open (the button was not there)
};

void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }


class FullscreenAd : public ::testing::TestWithParam<AdCase> {};

TEST_P(FullscreenAd, CloseButtonAndOutcome) {
    const AdCase& c = GetParam();
    OverlayLayer l;
    // The clock is moved off its start before the ad is shown, so a countdown measured from zero
    // instead of from the moment of showing would fail.
    l.Update(100);
    std::optional<bool> reported;
    int calls = 0;
    l.ShowFullscreenAd({"Test video", "admob", c.rewarded, 5.0}, [&](bool watched) {
        reported = watched;
        ++calls;
    });
    l.Update(100 + c.closeAt);
    EXPECT_TRUE(Click(l, Centre(OverlayLayer::AdCloseButton(kScreen)))) << "an open ad takes every click";
    EXPECT_EQ(reported, c.reported);
    // Counted apart from the value, because a callback run twice with the same result would look
    // right in `reported`.
    EXPECT_EQ(calls, c.reported ? 1 : 0);
    // The ad is gone exactly when an outcome was reported; in the early interstitial case it stays
    // on top.
    EXPECT_EQ(l.TopAd() == nullptr, c.reported.has_value());
    // A second click never reports twice.
    Click(l, Centre(OverlayLayer::AdCloseButton(kScreen)));
    EXPECT_LE(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FullscreenAd,
    ::testing::Values(AdCase{"RewardedClosedEarly", true, 2.0, false}, AdCase{"RewardedWatched", true, 5.0, true},
                      AdCase{"InterstitialBeforeCountdown", false, 4.9, std::nullopt},
                      AdCase{"InterstitialAfterCountdown", false, 6.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlayInput, ModalScreensSwallowClicksAndBannersTakeTheirOwn) {
    OverlayLayer l;
    EXPECT_FALSE(Click(l, {640, 360})) << "nothing open: the game gets the click";
    l.ShowBanner({"b1", "max", "banner", 320, 50, OverlayAnchor::TopCenter});
    OverlayBox banner = OverlayLayer::BannerBox(l.banners().at("b1"), kScreen);
    EXPECT_NEAR(banner.y, 0, 1e-3);
    EXPECT_NEAR(banner.x + banner.w * 0.5f, 640, 1e-3);
    EXPECT_TRUE(Click(l, Centre(banner)));
    // This point is below the banner. A banner is not modal, so clicks beside it still reach the
    // game.
    EXPECT_FALSE(Click(l, {640, 500}));

    int pressed = 0;
    l.ShowDialog({"No Internet", "Check your connection", "Retry"}, [&] { ++pressed; });
    EXPECT_TRUE(l.Modal());
    EXPECT_TRUE(Click(l, {10, 700})) << "outside the dialog";
    EXPECT_EQ(pressed, 0);
    // True means the key was taken, not that something closed: the dialog stays open and its
    // callback has not run.
    EXPECT_TRUE(l.Back()) << "the back key does not dismiss a dialog that has its own button";
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(Click(l, Centre(OverlayLayer::DialogButton(kScreen))));
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(l.Modal());
    l.HideBanner("b1");
    EXPECT_TRUE(l.banners().empty());
}

TEST(OverlayInput, PressMustStartAndEndOnTheButton) {
    OverlayLayer l;
    int pressed = 0;
    l.ShowDialog({"Title", "Message", "OK"}, [&] { ++pressed; });
    Vec2 button = Centre(OverlayLayer::DialogButton(kScreen));
    // A press needs both halves on the button, so each half is tried alone. The full click at the
    // end shows that neither broken gesture left state behind that blocks or doubles a later one.
    l.PointerDown({20, 20}, kScreen);
    l.PointerUp(button, kScreen);
    EXPECT_EQ(pressed, 0) << "a drag onto the button is not a press";
    l.PointerDown(button, kScreen);
    l.PointerUp({20, 20}, kScreen);
    EXPECT_EQ(pressed, 0) << "dragging off the button cancels";
    Click(l, button);
    EXPECT_EQ(pressed, 1);
}

TEST(OverlayInput, BackClosesAnAdOnlyWhenItsButtonShows) {
    OverlayLayer l;
    std::optional<bool> watched;
    l.ShowFullscreenAd({"Interstitial", "max", false, 3.0}, [&](bool w) { watched = w; });
    EXPECT_TRUE(l.Back());
    EXPECT_FALSE(watched.has_value());
    // Exactly 3.0 seconds after showing is already enough; the limit itself counts as finished.
    l.Update(3.0);
    EXPECT_TRUE(l.Back());
    EXPECT_EQ(watched, true);
    EXPECT_FALSE(l.Back()) << "nothing left to close";
}

TEST(OverlayAds, ClosingOneAdMayShowTheNext) {
    OverlayLayer l;
    std::vector<bool> results;
    l.ShowFullscreenAd({"First", "admob", true, 1.0}, [&](bool w) {
        results.push_back(w);
        // Runs while the first ad is still being closed. The close must leave the ad added here in
        // place, or TopAd would be null after Back.
        l.ShowFullscreenAd({"Second", "max", true, 1.0}, [&](bool w2) { results.push_back(w2); });
    });
    l.Update(1.0);
    EXPECT_TRUE(l.Back());
    ASSERT_NE(l.TopAd(), nullptr);
    EXPECT_EQ(l.TopAd()->content.title, "Second");
    EXPECT_NEAR(l.AdRemaining(), 1.0, 1e-9) << "the second ad's time starts when it shows";
    // The second ad was shown at 1.0 and lasts 1.0, so 2.0 is the first moment at which it counts
    // as watched.
    l.Update(2.0);
    EXPECT_TRUE(l.Back());
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST(OverlayToasts, ShowForTheirTimeOneAfterAnother) {
    OverlayLayer l;
    l.Update(10);
    l.ShowToast("No Video Available");
    // Toasts queue, and a waiting toast's time starts when it appears. The first runs from 10 to
    // 12 on the default duration and this one from 12 to 13; counted from the call, it would be
    // over at 11 without being seen.
    l.ShowToast("Second", 1.0);
    ASSERT_NE(l.VisibleToast(), nullptr);
    EXPECT_EQ(l.VisibleToast()->text, "No Video Available");
    l.Update(11.99);
    EXPECT_EQ(l.VisibleToast()->text, "No Video Available");
    // The end time is exclusive: at 11.99 the first toast still shows, at 12.0 the next has
    // replaced it.
    l.Update(12.0);
    ASSERT_NE(l.VisibleToast(), nullptr);
    EXPECT_EQ(l.VisibleToast()->text, "Second");
    l.Update(13.0);
    EXPECT_EQ(l.VisibleToast(), nullptr);
    l.Update(5.0);  // the clock never goes back
    EXPECT_DOUBLE_EQ(l.now(), 13.0);
    EXPECT_FALSE(Click(l, {640, 576})) << "toasts take no clicks";
}

TEST(OverlayLayout, BannerAnchorsStayOnScreen) {
    for (OverlayAnchor a : {OverlayAnchor::TopLeft, OverlayAnchor::TopCenter, OverlayAnchor::TopRight, OverlayAnchor::CenterLeft,
                            OverlayAnchor::Center, OverlayAnchor::CenterRight, OverlayAnchor::BottomLeft,
                            OverlayAnchor::BottomCenter, OverlayAnchor::BottomRight}) {
        // The 300 x 250 banner is smaller than the screen, so it must fit at all nine anchors. The
        // tolerance allows for float rounding at the edges.
        BannerPlacement b{"id", "admob", "mrec", 300, 250, a};
        OverlayBox box = OverlayLayer::BannerBox(b, kScreen);
        EXPECT_GE(box.x, -1e-3f);
        EXPECT_GE(box.y, -1e-3f);
        EXPECT_LE(box.x + box.w, kScreen.x + 1e-3f);
        EXPECT_LE(box.y + box.h, kScreen.y + 1e-3f);
    }
    // A width of -1 asks for the full screen width, 1280 here, while the height stays as given.
    BannerPlacement full{"id", "max", "banner", -1, 50, OverlayAnchor::BottomCenter};
    OverlayBox box = OverlayLayer::BannerBox(full, kScreen);
    EXPECT_FLOAT_EQ(box.w, kScreen.x);
    EXPECT_FLOAT_EQ(box.y + box.h, kScreen.y);
}

}  // namespace

// Taking a full-screen screen off that would not close by itself: the host closes the top one,
// watched to end only when its time was up.
#include <gtest/gtest.h>

#include <optional>

#include "sdk/HeadlessOverlayHost.h"

namespace {

TEST(HeadlessOverlays, DismissClosesTheTopScreenWatchedOnlyWhenItsTimeWasUp) {
    sdk::HeadlessOverlayHost host;
    EXPECT_FALSE(host.DismissFullscreen());
    std::optional<bool> first, second;
    host.Update(1);
    host.ShowFullscreenAd({"ad", "admob", true, 2.0, true}, [&](bool w) { first = w; });
    host.ShowFullscreenAd({"form", "ump", false, 1e9, true}, [&](bool w) { second = w; });
    host.Update(4);  // the ad's time is up, but it waits under the form
    ASSERT_TRUE(first.has_value());  // it closed by itself at its duration
    EXPECT_TRUE(*first);
    EXPECT_FALSE(second.has_value());
    ASSERT_TRUE(host.DismissFullscreen());
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(*second);  // taken off long before its time
    EXPECT_EQ(host.OpenFullscreen(), nullptr);
    EXPECT_FALSE(host.DismissFullscreen());
}

}  // namespace

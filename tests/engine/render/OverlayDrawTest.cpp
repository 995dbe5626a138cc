// The full-screen ad's texts on an upright screen: the title stays in its own band instead of
// wrapping over the line below it.
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/Overlays.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

TEST(OverlayDraw, AnAdsLongTitleStaysAboveItsSubtitleOnAnUprightScreen) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 720, 1280, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    OverlayLayer overlays;
    r->SetOverlays(&overlays);
    overlays.Update(0);
    overlays.ShowFullscreenAd({"Welcome Back Soldier Of Fortune", "admob", false, 5.0}, [](bool) {});
    tw.Step(1);
    const render_test::Pixels px = render_test::Grab(*r);
    const Vec2 screen{720, 1280};
    const float k = OverlayLayer::UiScale(screen);
    const int titleTop = static_cast<int>(screen.y * 0.38f), titleBottom = static_cast<int>(screen.y * 0.38f + 60 * k);
    // The title is drawn in white; nothing else in the middle of the screen is.
    auto whiteRows = [&](int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < px.width; x += 2) {
                const Vec4 p = px.At((x + 0.5f) / px.width, (y + 0.5f) / px.height);
                n += p.x > 0.97f && p.y > 0.97f && p.z > 0.97f;
            }
        return n;
    };
    EXPECT_GT(whiteRows(titleTop, titleBottom), 50) << "the title is drawn";
    EXPECT_EQ(whiteRows(titleBottom + 1, titleBottom + static_cast<int>(60 * k)), 0) << "the title ran into its subtitle";
    EXPECT_EQ(whiteRows(titleTop - static_cast<int>(60 * k), titleTop - 1), 0) << "the title ran above its band";
}

}  // namespace

// The water surface is drawn over what lies below it, and a camera with its depth textures on
// (WaterCamera) tints it darker where the view crosses more water.
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSurface.h"

using namespace engine;

namespace {

float Brightness(Vec4 p) { return p.x + p.y + p.z; }

render_test::Pixels DrawWater(bool depthTextures, bool water, std::string* why) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    RenderService* r = render_test::AddRenderer(tw.world(), 160, 90, why);
    if (!r) return {};
    auto* s = tw->CreateObject("Lighting")->AddComponent<RenderSettings>();
    s->skyTopColor = s->skyBottomColor = {0.9f, 0.2f, 0.2f, 1};
    GameObject* cam = tw->CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->SetPositionAndRotation({0, 4, 0}, math::Euler({20, 0, 0}));  // looking down at the sea
    cam->AddComponent<Camera>();
    if (depthTextures) cam->AddComponent<WaterCamera>();
    if (water) {
        auto* sea = tw->CreateObject("Sea")->AddComponent<WaterSurface>();
        sea->size = {400, 400};
        sea->waveHeight = 0;  // a still surface: pixels compare exactly
    }
    tw.Step(1);
    return render_test::Grab(*r);
}

TEST(WaterDraw, SurfaceCoversTheViewAndDepthTintsItDarkerFarAway) {
    std::string why;
    render_test::Pixels none = DrawWater(false, false, &why);
    if (none.width == 0) GTEST_SKIP() << "no GL context here: " << why;
    render_test::Pixels flat = DrawWater(false, true, &why);
    render_test::Pixels deep = DrawWater(true, true, &why);
    // Below the horizon the red sky is replaced by water.
    EXPECT_GT(none.At(0.5f, 0.9f).x, 0.8f);
    EXPECT_LT(flat.At(0.5f, 0.9f).x, none.At(0.5f, 0.9f).x - 0.3f);
    // Without depth textures one colour; with them, near water lighter than far water.
    EXPECT_NEAR(Brightness(flat.At(0.5f, 0.95f)), Brightness(flat.At(0.5f, 0.6f)), 0.15f);
    EXPECT_GT(Brightness(deep.At(0.5f, 0.95f)), Brightness(deep.At(0.5f, 0.6f)) + 0.05f);
}

}  // namespace

#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>

#include "RenderTestKit.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UiModule.h"

using namespace engine;

namespace {

// The fixture: sky (0.2, 0.45, 0.8), a red box in the middle, the white label "SNIPER" in the
// top-left corner (40 units in from each side, 480 x 120, at a 1280 x 720 reference).
TEST(Screenshot, WritesTheSkyTheRedBoxAndTheLabel) {
    RegisterRenderTypes();
    RegisterUiTypes();
    testing_support::TestWorld tw;
    tw->AddService(std::make_unique<UIService>(640, 360));
    ASSERT_TRUE(tw->LoadSceneNow("render_screenshot"));
    std::string why;
    if (!render_test::AddRenderer(tw.world(), 64, 64, &why)) GTEST_SKIP() << "no GL context here: " << why;

    const auto file = tw.dataDir() / "shots" / "render_screenshot.png";
    ASSERT_TRUE(RenderScreenshot(tw.world(), file, 3, 640, 360, nullptr, &why)) << why;

    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << "the PNG cannot be read back";
    render_test::Pixels px{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);

    const Color sky{0.2f, 0.45f, 0.8f, 1};
    for (auto [fx, fy] : {std::pair{0.98f, 0.02f}, std::pair{0.02f, 0.98f}, std::pair{0.98f, 0.98f}, std::pair{0.3f, 0.7f}})
        EXPECT_TRUE(render_test::IsColour(px.At(fx, fy), sky)) << "sky at " << fx << ", " << fy;

    Vec4 centre = px.At(0.5f, 0.5f);
    EXPECT_GT(centre.x, 0.5f) << "red box";
    EXPECT_LT(centre.y, 0.15f);
    EXPECT_LT(centre.z, 0.15f);

    // The label box is 20..260 x 20..80 pixels at half the reference size: some of it is white
    // text, most of it still sky, and nothing white lies outside the label's line.
    int white = 0, skyPixels = 0, strayWhite = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vec4 p = px.At((x + 0.5f) / w, (y + 0.5f) / h);
            bool isWhite = p.x > 0.9f && p.y > 0.9f && p.z > 0.9f;
            bool inLabel = x >= 20 && x < 260 && y >= 20 && y < 80;
            if (inLabel && isWhite) ++white;
            if (inLabel && render_test::Near(p, sky)) ++skyPixels;
            if (!inLabel && isWhite) ++strayWhite;
        }
    EXPECT_GT(white, 500) << "the label's letters";
    EXPECT_GT(skyPixels, white) << "letters, not a filled box";
    EXPECT_EQ(strayWhite, 0);
}

TEST(Screenshot, ReportsAFileThatCannotBeWritten) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    if (!render_test::AddRenderer(tw.world(), 32, 32, &why)) GTEST_SKIP() << "no GL context here: " << why;
    auto blocker = tw.dataDir() / "file";
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(RenderScreenshot(tw.world(), blocker / "shot.png", 1, 32, 32, nullptr, &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace

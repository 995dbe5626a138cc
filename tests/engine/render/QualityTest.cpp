// Graphics quality: tiers by name and as stored, Auto's steps under a frame cost that follows
// its settings, and what a tier changes in the drawn frame.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

TEST(Quality, TiersByNameAndAsStored) {
    struct Case {
        const char* name;
        std::optional<QualityTier> tier;
    } cases[] = {{"auto", QualityTier::Auto}, {"Low", QualityTier::Low},   {"MEDIUM", QualityTier::Medium},
                 {"high", QualityTier::High}, {"ultra", std::nullopt},     {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseQuality(c.name), c.tier) << c.name;
    EXPECT_EQ(QualityFromStored(1), QualityTier::Low);
    EXPECT_EQ(QualityFromStored(3), QualityTier::High);
    EXPECT_EQ(QualityFromStored(-1), QualityTier::Auto);
    EXPECT_EQ(QualityFromStored(4), QualityTier::Auto);
    // Each tier is cheaper than the one above it in every respect.
    const RenderQuality low = QualityOf(QualityTier::Low), mid = QualityOf(QualityTier::Medium),
                        high = QualityOf(QualityTier::High);
    EXPECT_LT(low.resolutionScale, mid.resolutionScale);
    EXPECT_LT(mid.resolutionScale, high.resolutionScale);
    EXPECT_LT(mid.msaaSamples, high.msaaSamples);
    EXPECT_EQ(low.shadowTexels, 0);
    EXPECT_LT(mid.shadowTexels, high.shadowTexels);
    EXPECT_LT(low.waterGrid, mid.waterGrid);
}

// A frame whose cost is `fullMs` per full-size frame at High and scales with the pass's area.
double FrameSeconds(const RenderQuality& q, double fullMs) {
    double ms = fullMs * q.resolutionScale * q.resolutionScale;
    if (q.msaaSamples < 4) ms *= 0.7;
    if (q.shadowTexels == 0) ms *= 0.8;
    return ms / 1000.0;
}

struct AutoRun {
    int changes = 0;
    int lastChangeFrame = -1;
    AutoQuality q;
    void Frames(int n, double fullMs, int start = 0) {
        for (int i = 0; i < n; ++i)
            if (q.Observe(FrameSeconds(q.quality(), fullMs), false)) {
                ++changes;
                lastChangeFrame = start + i;
            }
    }
};

TEST(Quality, AutoStepsDownUntilTheFrameFitsAndBackUpWhenItIsCheapAgain) {
    AutoRun slow;
    slow.Frames(60 * 20, 40.0);  // a weak GPU: 40 ms a frame at High
    EXPECT_EQ(slow.q.tier(), QualityTier::High) << "the scale goes first";
    EXPECT_LE(FrameSeconds(slow.q.quality(), 40.0), AutoQuality::kBudget * AutoQuality::kSlower);

    AutoRun hopeless;
    hopeless.Frames(60 * 30, 400.0);
    EXPECT_EQ(hopeless.q.level(), AutoQuality::Levels() - 1) << "nothing cheaper is left";
    EXPECT_EQ(hopeless.q.tier(), QualityTier::Low);
    EXPECT_FLOAT_EQ(hopeless.q.quality().resolutionScale, 0.5f);

    // The scene gets cheap (a menu, a wall in view): it climbs back to the top.
    hopeless.Frames(60 * 120, 5.0);
    EXPECT_EQ(hopeless.q.level(), 0);
}

TEST(Quality, AutoSettlesOnAFrameCostAtTheEdgeInsteadOfFlickering) {
    // Cost at High 1.0 such that one level is just over budget and the next just under it.
    for (double fullMs : {18.5, 23.0, 30.0, 47.0}) {
        AutoRun r;
        r.Frames(60 * 300, fullMs);  // five minutes
        EXPECT_LE(r.changes, 12) << fullMs << " ms";
        EXPECT_LT(r.lastChangeFrame, 60 * 150) << fullMs << " ms: still changing after 2.5 minutes";
        EXPECT_LE(FrameSeconds(r.q.quality(), fullMs), AutoQuality::kBudget * AutoQuality::kSlower) << fullMs << " ms";
    }
}

TEST(Quality, AutoHoldsWhileTheScopeZoomsAndIgnoresAHitch) {
    AutoQuality q;
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(q.Observe(0.05, true));
    EXPECT_EQ(q.level(), 0);
    // One long frame in a window of fast ones moves nothing.
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(q.Observe(i == 7 ? 0.25 : 0.012, false));
    EXPECT_EQ(q.level(), 0);
}

TEST(Quality, ReadoutNamesTheTierAndScale) {
    RenderQuality q = QualityOf(QualityTier::High);
    q.resolutionScale = 0.8f;
    EXPECT_EQ(QualityReadout(1.0 / 60.0, true, QualityTier::High, q), "16.7 ms  60 fps  Auto High 0.80x");
    EXPECT_EQ(QualityReadout(0.025, false, QualityTier::Low, QualityOf(QualityTier::Low)), "25.0 ms  40 fps  Low 0.70x");
}

// A lit box on a ground plane under a shadowing sun.
struct ShadowScene {
    testing_support::TestWorld tw;
    RenderService* render = nullptr;
    explicit ShadowScene(std::string* why) {
        RegisterRenderTypes();
        render = render_test::AddRenderer(tw.world(), 320, 180, why);
        if (!render) return;
        tw->CreateObject("Lighting")->AddComponent<RenderSettings>();
        GameObject* sun = tw->CreateObject("Sun");
        sun->transform()->setEulerAngles({50, 30, 0});
        sun->AddComponent<Light>()->shadows = true;
        auto add = [&](PrimitiveMesh mesh, Vec3 pos, Vec3 scale) {
            GameObject* o = tw->CreateObject("Thing");
            o->transform()->setPosition(pos);
            o->transform()->setLocalScale(scale);
            o->AddComponent<MeshRenderer>()->mesh = mesh;
        };
        add(PrimitiveMesh::Plane, {0, 0, 10}, {4, 1, 4});
        add(PrimitiveMesh::Box, {0, 1, 10}, {2, 2, 2});
        GameObject* cam = tw->CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 4, 0});
        cam->transform()->setEulerAngles({20, 0, 0});
        cam->AddComponent<Camera>();
    }
};

TEST(Quality, ATierScalesOnlyTheScenePassAndSwitchesShadows) {
    std::string why;
    ShadowScene s(&why);
    if (!s.render) GTEST_SKIP() << "no GL context here: " << why;
    s.tw.Step(2);
    EXPECT_EQ(s.render->stats().sceneWidth, 320);
    EXPECT_GT(s.render->stats().shadowCasters, 0);
    const render_test::Pixels high = render_test::Grab(*s.render);

    s.render->SetQuality(QualityOf(QualityTier::Low));
    s.tw.Step(2);
    EXPECT_EQ(s.render->stats().sceneWidth, 224);
    EXPECT_EQ(s.render->stats().sceneHeight, 126);
    EXPECT_EQ(s.render->stats().shadowCasters, 0);
    const render_test::Pixels low = render_test::Grab(*s.render);
    // Still the whole target, and the same picture in the large: the box where it was.
    ASSERT_EQ(low.width, 320);
    ASSERT_EQ(low.height, 180);
    for (float fx : {0.1f, 0.5f, 0.9f})
        for (float fy : {0.1f, 0.5f, 0.9f})
            EXPECT_TRUE(render_test::Near(low.At(fx, fy), {high.At(fx, fy).x, high.At(fx, fy).y, high.At(fx, fy).z, 1}, 0.2f))
                << fx << ", " << fy;

    // The readout sits at the top left over the picture, in light text on a dark box.
    s.render->SetReadout("16.7 ms  60 fps  Auto High 1.00x");
    s.tw.Step(1);
    const render_test::Pixels withReadout = render_test::Grab(*s.render);
    int lit = 0, dark = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 150; ++x) {
            const Vec4 p = withReadout.At((x + 0.5f) / 320.0f, (y + 0.5f) / 180.0f);
            if (p.x > 0.8f && p.y > 0.8f && p.z > 0.8f) ++lit;
            if (p.x < 0.45f && p.y < 0.45f && p.z < 0.45f) ++dark;
        }
    EXPECT_GT(lit, 40);
    EXPECT_GT(dark, 400);
    s.render->SetReadout({});

    // Back to High: full size and shadows again.
    s.render->SetQuality(QualityOf(QualityTier::High));
    s.tw.Step(2);
    EXPECT_EQ(s.render->stats().sceneWidth, 320);
    EXPECT_GT(s.render->stats().shadowCasters, 0);
}

}  // namespace

// The look of the 3D pass: the sun's shadows and anti-aliased edges, read back from offscreen frames.
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HorizonGround.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScopeOverlay.h"

using namespace engine;

namespace {

MeshRenderer* Add(World& w, PrimitiveMesh mesh, Vec3 pos, Vec3 scale, Color c) {
    GameObject* o = w.CreateObject("Mesh");
    o->transform()->setPosition(pos);
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = c;
    return r;
}

enum class Caster { Box, MirroredBox, QuadFromTheSun };

// A box on a plane, the sun beyond it to the right; the camera looks down on both.
render_test::Pixels BoxOnPlane(bool boxCasts, bool shadowsOn, Caster caster = Caster::Box) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 160, 120, &why);
    if (!r) return {};
    auto* env = tw->CreateObject("Lighting")->AddComponent<RenderSettings>();
    env->ambientLight = {0.3f, 0.3f, 0.3f, 1};
    env->shadows = shadowsOn;
    GameObject* cam = tw->CreateObject("Camera");
    cam->transform()->setPosition({0, 6, -8});
    cam->transform()->setEulerAngles({35, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* sun = tw->CreateObject("Sun");
    sun->transform()->setEulerAngles({40, 150, 0});  // towards the camera: the shadow falls in front
    auto* l = sun->AddComponent<Light>();
    l->intensity = 1.0f;
    l->shadows = true;
    Add(tw.world(), PrimitiveMesh::Plane, {0, 0, 0}, {2, 1, 2}, {0.8f, 0.8f, 0.8f, 1});
    MeshRenderer* box = Add(tw.world(), caster == Caster::QuadFromTheSun ? PrimitiveMesh::Quad : PrimitiveMesh::Box, {0, 1, 0},
                            {caster == Caster::MirroredBox ? -2.0f : 2.0f, 2, 2}, {0.9f, 0.2f, 0.2f, 1});
    box->castShadows = boxCasts;
    // A one-sided quad whose face is turned from the sun still casts.
    if (caster == Caster::QuadFromTheSun) box->transform()->setEulerAngles({0, 150, 0});
    tw.Step(1);
    return render_test::Grab(*r);
}

class LookDrawShadow : public ::testing::TestWithParam<Caster> {};

TEST_P(LookDrawShadow, ACasterOnAPlaneCastsAShadowDarkerThanTheLitGround) {
    render_test::Pixels lit = BoxOnPlane(false, true, GetParam());
    if (lit.width == 0) GTEST_SKIP() << "no GL context here";
    render_test::Pixels shadowed = BoxOnPlane(true, true, GetParam());
    render_test::Pixels off = BoxOnPlane(true, false, GetParam());
    // The frames differ only where the box's shadow falls on the ground; there it is darker.
    int darker = 0, lighter = 0, offDiffers = 0;
    float litSum = 0, shadowSum = 0;
    for (int y = 0; y < lit.height; ++y)
        for (int x = 0; x < lit.width; ++x) {
            float fx = (x + 0.5f) / lit.width, fy = (y + 0.5f) / lit.height;
            Vec4 a = lit.At(fx, fy), b = shadowed.At(fx, fy), c = off.At(fx, fy);
            float la = a.x + a.y + a.z, lb = b.x + b.y + b.z;
            if (lb < la - 0.15f) {
                ++darker;
                litSum += la;
                shadowSum += lb;
            }
            if (lb > la + 0.05f) ++lighter;
            if (std::abs(c.x + c.y + c.z - la) > 0.05f) ++offDiffers;
        }
    EXPECT_GT(darker, 300) << "a shadow of some size";
    EXPECT_EQ(lighter, 0) << lighter;
    EXPECT_LT(shadowSum / std::max(darker, 1), 0.75f * litSum / std::max(darker, 1));
    EXPECT_EQ(offDiffers, 0) << "with shadows off the box casts none";
}

INSTANTIATE_TEST_SUITE_P(Casters, LookDrawShadow, ::testing::Values(Caster::Box, Caster::MirroredBox, Caster::QuadFromTheSun));

// The 3D pass samples the sun's map drawn in the frame before when the view has not moved much.
// Whatever happened since (frames held still, a cut to another place, a caster that moved), the
// frames after it look as a first frame of the same scene does.
struct Yard {
    Transform* camera = nullptr;
    Transform* box = nullptr;  // the box of the first of the two yards
};

// Two box-on-plane yards 300 m apart, the camera looking down on the first.
Yard TwoYards(World& w) {
    auto* env = w.CreateObject("Lighting")->AddComponent<RenderSettings>();
    env->ambientLight = {0.3f, 0.3f, 0.3f, 1};
    GameObject* sun = w.CreateObject("Sun");
    sun->transform()->setEulerAngles({40, 150, 0});
    auto* l = sun->AddComponent<Light>();
    l->intensity = 1.0f;
    l->shadows = true;
    Yard y;
    for (float x : {0.0f, 300.0f}) {
        Add(w, PrimitiveMesh::Plane, {x, 0, 0}, {2, 1, 2}, {0.8f, 0.8f, 0.8f, 1});
        Transform* box = Add(w, PrimitiveMesh::Box, {x, 1, 0}, {2, 2, 2}, {0.9f, 0.2f, 0.2f, 1})->transform();
        if (!y.box) y.box = box;
    }
    GameObject* cam = w.CreateObject("Camera");
    cam->transform()->setPosition({0, 6, -8});
    cam->transform()->setEulerAngles({35, 0, 0});
    cam->AddComponent<Camera>();
    y.camera = cam->transform();
    return y;
}

float LargestDifference(const render_test::Pixels& a, const render_test::Pixels& b) {
    float worst = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]) / 255.0f);
    return worst;
}

TEST(LookDrawShadow, FramesAfterAHoldACutOrAMoveLookAsAFirstFrameDoes) {
    RegisterRenderTypes();
    // A first frame of each of the four pictures, each in a world of its own.
    auto firstFrame = [](Vec3 cameraAt, Vec3 boxAt, float yaw = 0) {
        testing_support::TestWorld tw;
        std::string why;
        RenderService* r = render_test::AddRenderer(tw.world(), 160, 120, &why);
        if (!r) return render_test::Pixels{};
        Yard y = TwoYards(tw.world());
        y.camera->setPosition(cameraAt);
        y.camera->setEulerAngles({35, yaw, 0});
        y.box->setPosition(boxAt);
        tw.Step(1);
        return render_test::Grab(*r);
    };
    const Vec3 home{0, 6, -8}, away{300, 6, -8};
    render_test::Pixels still = firstFrame(home, {0, 1, 0});
    if (still.width == 0) GTEST_SKIP() << "no GL context here";
    render_test::Pixels cut = firstFrame(away, {0, 1, 0});
    render_test::Pixels moved = firstFrame(home, {0.6f, 1, 0.4f});
    render_test::Pixels turned = firstFrame(home, {0, 1, 0}, 2.0f);
    ASSERT_GT(LargestDifference(still, moved), 0.2f) << "the moved box and its shadow show";

    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 160, 120, &why);
    ASSERT_NE(r, nullptr) << why;
    Yard y = TwoYards(tw.world());
    tw.Step(3);
    EXPECT_LT(LargestDifference(render_test::Grab(*r), still), 0.02f) << "held still";
    y.camera->setPosition(away);
    tw.Step(1);
    EXPECT_LT(LargestDifference(render_test::Grab(*r), cut), 0.02f) << "the first frame after a cut";
    y.camera->setPosition(home);
    tw.Step(2);
    y.box->setPosition({0.6f, 1, 0.4f});
    tw.Step(2);  // a caster's shadow follows it at most a frame late
    EXPECT_LT(LargestDifference(render_test::Grab(*r), moved), 0.02f) << "after a caster moved";
    y.box->setPosition({0, 1, 0});
    tw.Step(2);
    y.camera->setEulerAngles({35, 2, 0});  // the map of the frame before still covers the view
    tw.Step(1);
    EXPECT_LT(LargestDifference(render_test::Grab(*r), turned), 0.02f) << "after a turn";
}

// High above a ground that reaches the far plane, looking at the horizon: every pixel is ground
// or sky (the sky is not drawn where the ground covers it, and the colour is not cleared).
TEST(LookDraw, TheSkyAndTheGroundLeaveNoGap) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 160, 90, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    auto* env = tw->CreateObject("Lighting")->AddComponent<RenderSettings>();
    env->fog = false;
    tw->CreateObject("Ground")->AddComponent<HorizonGround>()->color = {0.2f, 0.6f, 0.2f, 1};
    GameObject* cam = tw->CreateObject("Camera");
    cam->transform()->setPosition({0, 40, 0});
    cam->transform()->setEulerAngles({4, 0, 12});  // a little down and rolled
    auto* c = cam->AddComponent<Camera>();
    c->farClipPlane = 300;
    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*r);
    int black = 0, ground = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            Vec4 v = px.At((x + 0.5f) / px.width, (y + 0.5f) / px.height);
            if (v.x + v.y + v.z < 0.05f) ++black;
            if (v.y > v.x + 0.1f) ++ground;
        }
    EXPECT_EQ(black, 0);
    EXPECT_GT(ground, px.width * px.height / 4) << "the ground fills the lower part";
}

// A red box in the middle of the view, where a scope's lens is, and a blue one of `leftSize` left
// of the lens; the camera 10 m in front of them.
struct LensScene {
    Transform* camera = nullptr;
    Transform* lensBox = nullptr;
};
LensScene AddLensScene(World& w, float leftSize) {
    w.CreateObject("Lighting")->AddComponent<RenderSettings>();
    GameObject* cam = w.CreateObject("Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    LensScene s;
    s.camera = cam->transform();
    s.lensBox = Add(w, PrimitiveMesh::Box, {0, 0, 0}, {3, 3, 3}, {0.9f, 0.2f, 0.2f, 1})->transform();
    Add(w, PrimitiveMesh::Box, {-7.5f, 0, 0}, {leftSize, leftSize, leftSize}, {0.2f, 0.2f, 0.9f, 1});
    return s;
}

// Through the scope only the lens shows: what lies outside its square is neither culled into the
// picture nor drawn, and what is inside looks the same.
TEST(LookDraw, TheScopeMaskLeavesOnlyTheLensDrawn) {
    RegisterRenderTypes();
    auto frame = [](bool scoped, int* drawn) {
        testing_support::TestWorld tw;
        std::string why;
        RenderService* r = render_test::AddRenderer(tw.world(), 160, 90, &why);
        if (!r) return render_test::Pixels{};
        AddLensScene(tw.world(), 1.0f);
        if (scoped) tw->CreateObject("Scope")->AddComponent<ScopeOverlay>();
        tw.Step(1);
        *drawn = r->stats().instancesDrawn;
        return render_test::Grab(*r);
    };
    int wideDrawn = 0, scopedDrawn = 0;
    render_test::Pixels wide = frame(false, &wideDrawn);
    if (wide.width == 0) GTEST_SKIP() << "no GL context here";
    render_test::Pixels scoped = frame(true, &scopedDrawn);
    EXPECT_EQ(wideDrawn, 2);
    EXPECT_EQ(scopedDrawn, 1);
    // Off the reticle's lines: the box and the sky inside the lens.
    EXPECT_GT(scoped.At(0.47f, 0.45f).x, 0.5f) << "the red box";
    for (Vec2 f : {Vec2(0.47f, 0.45f), Vec2(0.53f, 0.55f), Vec2(0.42f, 0.3f)}) {
        Vec4 a = wide.At(f.x, f.y), b = scoped.At(f.x, f.y);
        EXPECT_NEAR(a.x, b.x, 0.02f);
        EXPECT_NEAR(a.z, b.z, 0.02f);
    }
    EXPECT_TRUE(render_test::IsColour(scoped.At(0.05f, 0.5f), {0, 0, 0, 1}, 0.02f)) << "the mask outside the lens";
}

// A tinted scope leaves the world around the lens showing, dimmed (drawn coarser), and the lens
// as sharp as without it.
TEST(LookDraw, ATintedScopeShowsTheWorldAroundTheLensDimmed) {
    RegisterRenderTypes();
    const Color tint{0, 0, 0, 0.5f};
    auto frame = [&](bool scoped, bool turned) {
        testing_support::TestWorld tw;
        std::string why;
        RenderService* r = render_test::AddRenderer(tw.world(), 160, 90, &why);
        if (!r) return render_test::Pixels{};
        LensScene scene = AddLensScene(tw.world(), 2.0f);
        scene.lensBox->setEulerAngles({0, 0, 30});  // edges across the pixels
        if (scoped) tw->CreateObject("Scope")->AddComponent<ScopeOverlay>()->maskColor = tint;
        tw.Step(1);
        if (turned) {  // the next frame 5 m to the right: nothing of the frame before stays
            scene.camera->setPosition({5, 0, -10});
            tw.Step(1);
        }
        return render_test::Grab(*r);
    };
    render_test::Pixels wide = frame(false, false);
    if (wide.width == 0) GTEST_SKIP() << "no GL context here";
    render_test::Pixels scoped = frame(true, false);
    // Inside the lens, off the reticle, every pixel as without the scope (edges included).
    for (int y = 30; y < 60; ++y)
        for (int x = 60; x < 100; ++x) {
            if (x == 79 || x == 80 || y == 44 || y == 45) continue;
            const Vec4 a = wide.At((x + 0.5f) / 160.0f, (y + 0.5f) / 90.0f), b = scoped.At((x + 0.5f) / 160.0f, (y + 0.5f) / 90.0f);
            ASSERT_NEAR(a.x, b.x, 0.02f) << x << ", " << y;
            ASSERT_NEAR(a.z, b.z, 0.02f) << x << ", " << y;
        }
    // Around it, the blue box and the sky, dimmed by the tint.
    for (Vec2 f : {Vec2(0.135f, 0.5f), Vec2(0.05f, 0.1f)}) {
        const Vec4 a = wide.At(f.x, f.y), b = scoped.At(f.x, f.y);
        EXPECT_NEAR(b.x, a.x * 0.5f, 0.04f) << f.x;
        EXPECT_NEAR(b.z, a.z * 0.5f, 0.04f) << f.x;
    }
    EXPECT_GT(scoped.At(0.135f, 0.5f).z, 0.3f) << "the blue box";
    render_test::Pixels after = frame(true, true);
    EXPECT_LT(after.At(0.135f, 0.5f).z, scoped.At(0.135f, 0.5f).z - 0.1f) << "the blue box moved off";
}

TEST(LookDraw, EdgesAreAntiAliased) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 160, 90, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    GameObject* cam = tw->CreateObject("Camera");
    cam->transform()->setPosition({0, 0, -5});
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = {0, 0, 0, 1};
    auto m = std::make_shared<Material>();
    m->unlit = true;
    MeshRenderer* box = Add(tw.world(), PrimitiveMesh::Box, {0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
    box->material = m;
    box->transform()->setEulerAngles({0, 0, 30});  // edges run diagonally across the pixels
    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*r);
    int white = 0, between = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            float v = px.At((x + 0.5f) / px.width, (y + 0.5f) / px.height).x;
            if (v > 0.97f) ++white;
            else if (v > 0.1f) ++between;
        }
    EXPECT_GT(white, 400);
    // Along roughly 4 x 40 pixels of edge, most pixels are partly covered.
    EXPECT_GT(between, 60) << "intermediate colours along the diagonal edges";
}

}  // namespace

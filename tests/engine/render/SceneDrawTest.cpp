/*
 * Builds small scenes in a test world, draws a frame into an offscreen target and compares single
 * pixels with colours worked out by hand. A DrawCase holds a function that fills a Scene and the
 * Probes to check afterwards; the parameterised test adds the renderer, runs that function, steps
 * the world once and then reads the pixels. Two separate tests follow the same path to count the
 * cameras drawn and to repeat a scene on an OpenGL ES context. Without a usable GL context the
 * tests skip instead of failing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlays.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScopeOverlay.h"

using namespace engine;
using render_test::IsColour;

namespace {

const Color kSky{0.2f, 0.45f, 0.8f, 1};
const Color kRed{1, 0, 0, 1};

// Each helper returns the new component, so a case changes just the fields it is about. The
// renderer gets the address of overlays, so a Scene has to stay in place while frames are drawn.
struct Scene {
    World& w;
    OverlayLayer overlays;

    RenderSettings* Settings() {
        auto* s = w.CreateObject("Lighting")->AddComponent<RenderSettings>();
        s->skyTopColor = s->skyBottomColor = kSky;
        s->ambientLight = {0.2f, 0.2f, 0.2f, 1};
        s->toneMapping = false;  // the cases check the light sums; ToneCurve checks the curve
        return s;
    }
    Camera* MainCamera() {
        GameObject* o = w.CreateObject("Main Camera");
        o->setTag("MainCamera");
        o->transform()->setPosition({0, 0, -5});
        return o->AddComponent<Camera>();
    }
    // An unlit box gets a Material of its own, so the flag reaches no other box. It shows its
    // plain colour, which keeps light out of cases that test something else.
    MeshRenderer* Box(Vec3 pos, Color c, bool unlit = false, Vec3 scale = Vec3(1)) {
        GameObject* o = w.CreateObject("Box");
        o->transform()->setPosition(pos);
        o->transform()->setLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->color = c;
        if (unlit) {
            auto m = std::make_shared<Material>();
            m->unlit = true;
            r->material = m;
        }
        return r;
    }
    Light* Sun(Vec3 euler, float intensity) {
        GameObject* o = w.CreateObject("Sun");
        o->transform()->setEulerAngles(euler);
        auto* l = o->AddComponent<Light>();
        l->intensity = intensity;
        return l;
    }
};

struct Probe {
    float fx, fy;  // from the top-left corner
    Color expected;
};

struct DrawCase {
    const char* name;
    // Runs inside the test body, since the world it fills does not exist when the case list is
    // made.
    std::function<void(Scene&)> build;
    std::vector<Probe> probes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawCase; without it a failing case would be printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }


class SceneDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(SceneDraw, PixelsMatch) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 160, 90, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    Scene scene{tw.world(), {}};
    r->SetOverlays(&scene.overlays);
    GetParam().build(scene);
    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*r);
    ASSERT_EQ(px.width, 160);
    // A probe is a fraction of the frame: (0.02, 0.02) on 160 x 90 is pixel (3, 1). Each channel
    // may be off by 2.5/255, which leaves room for rounding to 8 bits.
    for (const Probe& p : GetParam().probes)
        EXPECT_TRUE(IsColour(px.At(p.fx, p.fy), p.expected)) << "at (" << p.fx << ", " << p.fy << ")";
}

Color Gray(float v) { return {v, v, v, 1}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDraw,
    ::testing::Values(
        DrawCase{"SkyAndUnlitBox",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     s.Box({0, 0, 0}, kRed, true);
                 },
                 {{0.5f, 0.5f, kRed}, {0.02f, 0.02f, kSky}, {0.98f, 0.98f, kSky}}},
        DrawCase{"NoCameraDrawsBlack", [](Scene& s) { s.Settings(); }, {{0.5f, 0.5f, Gray(0)}}},
        DrawCase{"LambertAndAmbient",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     s.Sun({0, 0, 0}, 0.5f);  // shining along +Z onto the face the camera sees
                     // The face is lit head-on, so the sum is 0.2 ambient + 0.5 sun = 0.7.
                     s.Box({0, 0, 0}, Gray(1));
                 },
                 {{0.5f, 0.5f, Gray(0.7f)}}},
        DrawCase{"ToneCurveKeepsMidtonesAndRollsOffHighlights",
                 [](Scene& s) {
                     s.Settings()->toneMapping = true;
                     s.MainCamera();
                     s.Sun({0, 0, 0}, 0.5f);
                     s.Box({0, 0, 0}, Gray(1));  // 0.7 of light: 0.75 on screen; 2.1 rolls off to 0.93
                     s.Box({2.2f, 0, 0}, Gray(1))->gameObject()->GetComponent<MeshRenderer>()->color = Gray(3);
                 },
                 {{0.5f, 0.5f, Gray(0.754f)}, {0.74f, 0.5f, Gray(0.935f)}}},
        DrawCase{"LightFromBehindLeavesAmbient",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     // Turned by 180 degrees, the sun lights the far side. The face in view must
                     // get nothing from it, not a negative share that would pull it below the
                     // ambient 0.2.
                     s.Sun({0, 180, 0}, 0.5f);
                     s.Box({0, 0, 0}, Gray(1));
                 },
                 {{0.5f, 0.5f, Gray(0.2f)}}},
        DrawCase{"MirroredBoxShowsItsFrontFace",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     s.Sun({0, 0, 0}, 0.5f);
                     // A negative x scale reverses the winding of the triangles, so culling would
                     // remove the near face if the renderer did not allow for it. The same 0.7 as
                     // without the mirroring shows that the near face is drawn and lit.
                     s.Box({0, 0, 0}, Gray(1), false, {-1, 1, 1});
                 },
                 {{0.5f, 0.5f, Gray(0.7f)}}},
        DrawCase{"FogCoversFarMeshesNotTheSky",
                 [](Scene& s) {
                     RenderSettings* e = s.Settings();
                     e->fog = true;
                     e->fogColor = {0, 1, 0, 1};
                     e->fogStartDistance = 10;
                     e->fogEndDistance = 50;
                     s.MainCamera();
                     // Even the near side is far past the fog end at 50, so the red has to turn
                     // fully into fog green.
                     s.Box({0, 0, 200}, kRed, false, Vec3(60));
                     // About 5 units away, nearer than the fog start at 10, it keeps its white. It
                     // is small enough to leave the far box visible above it at (0.5, 0.40).
                     s.Box({0, 0, 0}, Gray(1), true, Vec3(0.5f, 0.5f, 0.5f));
                 },
                 {{0.5f, 0.5f, Gray(1)}, {0.5f, 0.40f, Color{0, 1, 0, 1}}, {0.02f, 0.02f, kSky}}},
        DrawCase{"LaterCameraDrawsOverItsRectangle",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     GameObject* o = s.w.CreateObject("Scope Camera");
                     auto* c = o->AddComponent<Camera>();
                     c->depth = 1;
                     // The rectangle counts y from the bottom while probes count fy from the top,
                     // so this is the upper right quarter: magenta at (0.75, 0.25), sky at (0.75,
                     // 0.75).
                     c->rect = {0.5f, 0.5f, 0.5f, 0.5f};
                     c->clearFlags = CameraClearFlags::SolidColor;
                     c->backgroundColor = {1, 0, 1, 1};
                     auto* under = s.w.CreateObject("Under")->AddComponent<Camera>();
                     // Created last but with the lowest depth, so it draws first and the main
                     // camera covers it. Yellow at a probe would mean that cameras go by creation
                     // order.
                     under->depth = -1;
                     under->clearFlags = CameraClearFlags::SolidColor;
                     under->backgroundColor = {1, 1, 0, 1};
                 },
                 {{0.75f, 0.25f, Color{1, 0, 1, 1}}, {0.25f, 0.75f, kSky}, {0.75f, 0.75f, kSky}}},
        DrawCase{"CullingMaskInactiveAndDisabled",
                 [](Scene& s) {
                     s.Settings();
                     Camera* c = s.MainCamera();
                     c->cullingMask = ~Layers::Bit(8);
                     // Three boxes in line with the centre probe, each hidden by another means:
                     // layer missing from the mask, renderer disabled, object inactive. If one of
                     // them were drawn, the centre would be red.
                     s.Box({0, 0, 0}, kRed, true)->gameObject()->setLayer(8);
                     s.Box({0, 0, 1}, kRed, true)->setEnabled(false);
                     s.Box({0, 0, 2}, kRed, true)->gameObject()->SetActive(false);
                 },
                 {{0.5f, 0.5f, kSky}}},
        DrawCase{"TexturedMaterial",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     auto tex = std::make_shared<TextureImage>();
                     tex->width = 2;
                     tex->height = 2;
                     tex->pixels.assign(16, 0);
                     for (int i = 0; i < 4; ++i) {  // green, alpha 1
                         tex->pixels[i * 4 + 1] = 255;
                         tex->pixels[i * 4 + 3] = 255;
                     }
                     auto m = std::make_shared<Material>();
                     m->unlit = true;
                     // Texture times material colour: (0 x 1, 1 x 1, 0 x 0.5) gives pure green.
                     m->color = {1, 1, 0.5f, 1};
                     m->texture = tex;
                     s.Box({0, 0, 0}, Gray(1), false)->material = m;
                 },
                 {{0.5f, 0.5f, Color{0, 1, 0, 1}}, {0.02f, 0.02f, kSky}}},
        DrawCase{"BlendedMeshOverTheSky",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     // Half red over the sky: 0.5 x 1 + 0.5 x 0.2 = 0.6, then 0.5 x 0.45 = 0.225
                     // and 0.5 x 0.8 = 0.4.
                     s.Box({0, 0, 0}, Color{1, 0, 0, 0.5f}, true);
                 },
                 {{0.5f, 0.5f, Color{0.6f, 0.225f, 0.4f, 1}}}},
        DrawCase{"ScopeMasksOutsideItsCircle",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     // The opening must not stretch with the wide screen: (0.98, 0.5) is 76 pixels
                     // right of the centre and black, while (0.42, 0.38), about 17 pixels from the
                     // centre, lets the sky through.
                     s.w.CreateObject("Scope")->AddComponent<ScopeOverlay>();
                 },
                 {{0.02f, 0.02f, Gray(0)}, {0.98f, 0.5f, Gray(0)}, {0.42f, 0.38f, kSky}}},
        DrawCase{"DialogDimsTheGame",
                 [](Scene& s) {
                     s.Settings();
                     s.MainCamera();
                     s.overlays.ShowDialog({"No Internet", "Check your connection", "OK"}, [] {});
                 },
                 {{0.02f, 0.02f, Color{kSky.r * 0.5f, kSky.g * 0.5f, kSky.b * 0.5f, 1}}, {0.3f, 0.5f, Gray(0.98f)}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The phone's API: the same shaders and passes on an OpenGL ES 3.0 context.
// The scope's camera clears the whole screen over the main camera's: the main camera is not drawn
// at all (the picture is the same either way); one over a part of the screen leaves it drawn.
TEST(SceneDrawCameras, ACameraCoveredByALaterOneIsNotDrawn) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    RenderService* r = render_test::AddRenderer(tw.world(), 64, 64, &why);
    if (!r) GTEST_SKIP() << "no GL context here: " << why;
    Scene s{tw.world(), {}};
    s.Settings();
    s.MainCamera();
    s.Box({0, 0, 0}, kRed, true);
    GameObject* o = tw->CreateObject("Scope Camera");
    o->transform()->setPosition({0, 0, -5});
    o->transform()->setEulerAngles({0, 180, 0});  // looking away from the box
    auto* scope = o->AddComponent<Camera>();
    // With its default rectangle it covers the whole screen after the main camera, so one camera
    // is counted and the box is gone from the centre.
    scope->depth = 1;
    tw.Step(1);
    EXPECT_EQ(r->stats().cameras, 1);
    EXPECT_TRUE(IsColour(render_test::Grab(*r).At(0.5f, 0.5f), kSky));
    // Now the scope camera keeps just the upper right quarter, so both cameras are needed. (0.45,
    // 0.55) is pixel (28, 35), below and left of that quarter, where the main camera's box shows.
    scope->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    tw.Step(1);
    EXPECT_EQ(r->stats().cameras, 2);
    EXPECT_TRUE(IsColour(render_test::Grab(*r).At(0.45f, 0.55f), kRed));
}

TEST(SceneDrawEs, EsContextDrawsTheSameFrame) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    RenderWindowOptions o;
    o.width = 160;
    o.height = 90;
    o.hidden = true;
    o.vsync = false;
    o.preferGles = true;
    std::string why;
    auto made = RenderService::Create(o, &why);
    if (!made) GTEST_SKIP() << "no GL context here: " << why;
    // Asking for ES is a preference: Create can still succeed with another kind of context, which
    // would prove nothing about ES.
    if (!made->window().gles()) GTEST_SKIP() << "no ES context here: " << made->window().glDescription();
    RenderService* r = tw->AddService(std::move(made));
    ASSERT_TRUE(r->SetOffscreenTarget(160, 90));
    Scene scene{tw.world(), {}};
    r->SetOverlays(&scene.overlays);
    scene.Settings();
    scene.MainCamera();
    scene.Box({0, 0, 0}, kRed, true);
    scene.w.CreateObject("Scope")->AddComponent<ScopeOverlay>();
    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*r);
    // One probe for each part of the frame: the box through the scope, the sky through it, and the
    // black mask outside the circle.
    EXPECT_TRUE(IsColour(px.At(0.52f, 0.52f), kRed));
    EXPECT_TRUE(IsColour(px.At(0.42f, 0.38f), kSky));
    EXPECT_TRUE(IsColour(px.At(0.02f, 0.02f), Gray(0)));
}

}  // namespace

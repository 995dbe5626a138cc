// The look of the 3D pass: the sun's shadows and anti-aliased edges, read back from offscreen frames.
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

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

// A box on a plane, the sun beyond it to the right; the camera looks down on both.
render_test::Pixels BoxOnPlane(bool boxCasts, bool shadowsOn) {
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
    Add(tw.world(), PrimitiveMesh::Box, {0, 1, 0}, {2, 2, 2}, {0.9f, 0.2f, 0.2f, 1})->castShadows = boxCasts;
    tw.Step(1);
    return render_test::Grab(*r);
}

TEST(LookDraw, ABoxOnAPlaneCastsAShadowDarkerThanTheLitGround) {
    render_test::Pixels lit = BoxOnPlane(false, true);
    if (lit.width == 0) GTEST_SKIP() << "no GL context here";
    render_test::Pixels shadowed = BoxOnPlane(true, true);
    render_test::Pixels off = BoxOnPlane(true, false);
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

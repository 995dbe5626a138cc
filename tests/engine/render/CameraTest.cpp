/*
 * Tests how a camera converts between screen, viewport and world, how cameras are ranked and
 * chosen as the main one, and when the scope overlay counts as visible. The conversion tests share
 * a fixture with one tagged camera on a 1280 by 720 screen, and their expected pixels follow from
 * that size. The scope test builds its own world and changes a second camera step by step, so each
 * check there depends on the state the lines before it left.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScopeOverlay.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraMath : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        Screen::SetSize(1280, 720);
        obj = w->CreateObject("Cam");
        obj->setTag("MainCamera");
        obj->transform()->setPosition({1, 2, -3});
        // Off the origin and turned about two axes, so a conversion that drops the position or the
        // rotation gives wrong numbers.
        obj->transform()->setEulerAngles({10, 30, 0});
        cam = obj->AddComponent<Camera>();
        cam->fieldOfView = 50;
    }
    testing_support::TestWorld w;
    GameObject* obj = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraMath, ScreenCentreRayIsTheForwardDirection) {
    Ray r = cam->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(glm::dot(r.direction, obj->transform()->forward()), 1.0f, 1e-5f);
    Ray v = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::distance(r.origin, v.origin), 0.0f, 1e-5f);
}

TEST_F(CameraMath, WorldToScreenAgreesWithTheDrawingMatrices) {
    // The helpers game code aims with and the matrices the renderer draws with must agree,
    // including handedness: a point to the camera's right lands on the right of the screen.
    const Mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    const Transform* t = obj->transform();
    for (Vec3 offset : {Vec3(0, 0, 10), Vec3(2, 0, 10), Vec3(-1, 1.5f, 7), Vec3(3, -2, 40)}) {
        // The offset is in the camera's own axes, turned but not scaled into the world, which is
        // why its z can be compared with the screen point's depth below.
        Vec3 world = t->position() + t->rotation() * offset;
        Vec4 clip = vp * Vec4(world, 1);
        // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 makes that 0 to 1,
        // so ndc.x = 0 becomes pixel 640.
        Vec2 ndc = Vec2(clip) / clip.w;
        Vec3 s = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(s.x, (ndc.x * 0.5f + 0.5f) * 1280, 0.05f);
        EXPECT_NEAR(s.y, (ndc.y * 0.5f + 0.5f) * 720, 0.05f);
        EXPECT_NEAR(s.z, offset.z, 1e-3f);
        // The comparison above would still pass if helper and matrices were mirrored alike; the
        // side of the centre settles it.
        if (offset.x > 0) {
            EXPECT_GT(s.x, 640);
        }
        if (offset.y > 0) {
            EXPECT_GT(s.y, 360);
        }
    }
}

TEST_F(CameraMath, ScreenPointsRoundTripThroughRays) {
    for (Vec3 sp : {Vec3(100, 50, 12), Vec3(1200, 700, 3), Vec3(640, 360, 80)}) {
        // The z of a screen point is depth along the camera's forward axis, not distance along the
        // ray, so only the direction is compared with the ray below.
        Vec3 world = cam->ScreenToWorldPoint(sp);
        Vec3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, sp.x, 0.01f);
        EXPECT_NEAR(back.y, sp.y, 0.01f);
        EXPECT_NEAR(back.z, sp.z, 1e-3f);
        Ray r = cam->ScreenPointToRay(sp);
        Vec3 toWorld = glm::normalize(world - r.origin);
        EXPECT_NEAR(glm::dot(toWorld, r.direction), 1.0f, 1e-5f);
    }
}

TEST_F(CameraMath, ViewportRectMapsScreenPoints) {
    cam->rect = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
    // Half of 1280 is 640 and half of 720 is 360; y counts from the bottom, so the lower half
    // starts at 0.
    EXPECT_EQ(cam->pixelRect(), Vec4(640, 0, 640, 360));
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 360.0f);
    // The centre of that rectangle: 640 + 320 and 0 + 180.
    Ray r = cam->ScreenPointToRay({960, 180, 0});
    EXPECT_NEAR(glm::dot(r.direction, obj->transform()->forward()), 1.0f, 1e-5f);
}

TEST_F(CameraMath, MainIsTheEnabledMainCameraAndOrderFollowsDepth) {
    GameObject* other = w->CreateObject("Scope");
    Camera* scope = other->AddComponent<Camera>();
    scope->depth = 5;
    GameObject* back = w->CreateObject("Back");
    Camera* low = back->AddComponent<Camera>();
    low->depth = -1;

    EXPECT_EQ(Camera::main(), cam);
    // Created in the order cam, scope, low, so creation order would not pass; the depth left at
    // its default falls between -1 and 5.
    std::vector<Camera*> order = Camera::allCameras(w.world());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], low);
    EXPECT_EQ(order[1], cam);
    EXPECT_EQ(order[2], scope);

    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "only a camera tagged MainCamera is the main one";
    EXPECT_EQ(Camera::allCameras(w.world()).size(), 2u);
    cam->setEnabled(true);
    // The component is enabled again first, so only the inactive object can account for the
    // missing main camera.
    obj->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    obj->SetActive(true);
    EXPECT_EQ(Camera::main(), cam);
    w->Destroy(obj);
    // The step lets the destruction take effect before the main camera is asked for again.
    w.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

// The scope is drawn only while its own view is on top: a full-screen camera drawn after it (the
// bullet camera) covers the scope view, ring and all.
TEST(ScopeVisibility, AFullScreenCameraDrawnAfterTheScopeHidesIt) {
    testing_support::TestWorld w;
    RegisterRenderTypes();
    GameObject* scopeView = w->CreateObject("ScopeView");
    scopeView->AddComponent<Camera>()->depth = 1;
    // As in the player rig: the overlay on a child of the scope view's camera.
    ScopeOverlay* scope = w->CreateObject("SniperScope", scopeView->transform())->AddComponent<ScopeOverlay>();
    EXPECT_EQ(ScopeOverlay::Visible(w.world()), scope);

    GameObject* bulletCam = w->CreateObject("BulletCamera");
    Camera* follow = bulletCam->AddComponent<Camera>();
    follow->depth = 2;
    EXPECT_EQ(ScopeOverlay::Visible(w.world()), nullptr);
    follow->rect = Vec4(0.7f, 0.7f, 0.3f, 0.3f);  // a picture in the picture leaves the scope on
    EXPECT_EQ(ScopeOverlay::Visible(w.world()), scope);
    // Full screen again, so it is the inactive object, not a small rectangle, that brings the
    // scope back.
    follow->rect = Vec4(0, 0, 1, 1);
    bulletCam->SetActive(false);
    EXPECT_EQ(ScopeOverlay::Visible(w.world()), scope);
}

// The window's quality driver: the stored choice reaches the renderer (and a change on the
// settings panel does from the next frame), and Auto steps down under slow frames but not while
// the scope zooms.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/GraphicsQuality.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderService.h"
#include "engine/store/Prefs.h"
#include "mission/SavedProgress.h"

using namespace engine;

namespace {

TEST(GraphicsQuality, TheStoredTierReachesTheRendererAndAutoStepsDownUnlessZooming) {
    RegisterRenderTypes();
    testing_support::TestWorld tw;
    std::string why;
    auto made = RenderService::CreateOffscreen(64, 36, &why);
    if (!made) GTEST_SKIP() << "no GL context here: " << why;
    RenderService* render = tw->AddService(std::move(made));
    GameObject* camObject = tw->CreateObject("Main Camera");
    camObject->setTag("MainCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    tw.Step(1);

    EXPECT_EQ(app::StoredQuality(), QualityTier::Auto) << "Auto until the player picks";
    app::GraphicsQuality quality(false);
    quality.BeforeFrame(*render);
    EXPECT_EQ(render->quality(), AutoQuality().quality());

    app::StoreQuality(QualityTier::Low);
    EXPECT_EQ(Prefs::GetInt(SavedProgress::Quality), 1);
    quality.BeforeFrame(*render);
    EXPECT_EQ(render->quality().shadowTexels, 0);
    EXPECT_FLOAT_EQ(render->quality().resolutionScale, QualityOf(QualityTier::Low).resolutionScale);
    // A fixed tier never moves, however slow the frames.
    for (int i = 0; i < 200; ++i) quality.AfterFrame(*render, 0.1, 0.1);
    EXPECT_FLOAT_EQ(render->quality().resolutionScale, QualityOf(QualityTier::Low).resolutionScale);

    app::StoreQuality(QualityTier::Auto);
    quality.BeforeFrame(*render);
    // Zooming: the field of view changes every frame, and slow frames move nothing.
    for (int i = 0; i < 200; ++i) {
        cam->fieldOfView = 60.0f - 0.2f * static_cast<float>(i);
        quality.AfterFrame(*render, 0.1, 0.1);
    }
    EXPECT_FLOAT_EQ(render->quality().resolutionScale, 1.0f);
    for (int i = 0; i < 100; ++i) quality.AfterFrame(*render, 0.1, 0.1);
    EXPECT_LT(render->quality().resolutionScale, 1.0f);
}

}  // namespace

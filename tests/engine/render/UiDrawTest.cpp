/*
 * Renders a small UI canvas over a plain sky and probes single pixels to see which images were
 * drawn and how they blended. The fixture builds a world with a 160 by 90 renderer, a tagged
 * camera and a canvas; tests add widgets, step the world once, grab the frame and compare colours.
 * Positions are in pixels from the bottom-left corner throughout, and the probe helper converts
 * them for the grabbed image.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UiModule.h"

using namespace engine;
using render_test::IsColour;

namespace {

const Color kSky{0.2f, 0.45f, 0.8f, 1};

class UiDraw : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        RegisterUiTypes();
        // The same size as the renderer below, so UI units and probed pixels agree.
        tw->AddService(std::make_unique<UIService>(160, 90));
        render = render_test::AddRenderer(tw.world(), 160, 90, &why);
        auto* env = tw->CreateObject("Lighting")->AddComponent<RenderSettings>();
        // Equal top and bottom colours make the background flat: an undrawn pixel is kSky at any
        // height.
        env->skyTopColor = env->skyBottomColor = kSky;
        GameObject* cam = tw->CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        canvas = tw->CreateObject("Canvas");
        auto* c = canvas->AddComponent<Canvas>();
        // With a constant pixel size and a factor of 1, one canvas unit is one pixel.
        c->scaleMode = CanvasScaleMode::ConstantPixelSize;
        c->scaleFactor = 1;
    }
    // An image whose rectangle is x..x+w, y..y+h pixels from the bottom-left corner.
    Image* Widget(float x, float y, float w, float h, Color color, GameObject* parent = nullptr) {
        GameObject* o = tw->CreateObject("Widget", (parent ? parent : canvas)->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // With anchors and pivot all in the bottom-left corner, anchoredPosition is the widget's
        // own corner and sizeDelta its full size.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        auto* img = o->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // Probe at pixel x, and y measured from the bottom.
    Vec4 At(const render_test::Pixels& p, float x, float yUp) { return p.At((x + 0.5f) / 160, (90 - yUp - 0.5f) / 90); }

    testing_support::TestWorld tw;
    RenderService* render = nullptr;
    std::string why;
    GameObject* canvas = nullptr;
};

TEST_F(UiDraw, FilledShapedAndFadedImages) {
    if (!render) GTEST_SKIP() << "no GL context here: " << why;
    Image* bar = Widget(10, 10, 60, 20, {1, 0, 0, 1});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // The bar spans x 10 to 70, so half of it ends at 40; the probes at 20 and 60 lie on either
    // side.
    bar->fillAmount = 0.5f;

    auto dot = std::make_shared<Sprite>();
    dot->shape = SpriteShape::Circle;
    // Centre (120, 60), radius 20. The probe at (101, 41) is about 27 pixels from the centre, yet
    // inside the rectangle.
    Image* circle = Widget(100, 40, 40, 40, {1, 1, 1, 1});
    circle->sprite = dot;

    Image* faded = Widget(10, 50, 30, 30, {0, 0, 1, 1});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*render);
    EXPECT_TRUE(IsColour(At(px, 20, 20), {1, 0, 0, 1})) << "filled half";
    EXPECT_TRUE(IsColour(At(px, 60, 20), kSky)) << "unfilled half";
    EXPECT_TRUE(IsColour(At(px, 120, 60), {1, 1, 1, 1})) << "circle centre";
    EXPECT_TRUE(IsColour(At(px, 101, 41), kSky)) << "outside the circle, inside its rectangle";
    // Blue at half alpha over the sky: half the sky plus half of blue, about (0.1, 0.225, 0.9).
    EXPECT_TRUE(IsColour(At(px, 25, 65), {kSky.r * 0.5f, kSky.g * 0.5f, kSky.b * 0.5f + 0.5f, 1})) << "half alpha";
}

TEST_F(UiDraw, HiddenAndDisabledGraphicsAreNotDrawn) {
    if (!render) GTEST_SKIP() << "no GL context here: " << why;
    // Three separate ways to hide a graphic: component disabled, object inactive, group alpha
    // zero. The probes hit the middle of the three squares.
    Widget(10, 10, 40, 40, {1, 0, 0, 1})->setEnabled(false);
    Widget(60, 10, 40, 40, {1, 0, 0, 1})->gameObject()->SetActive(false);
    Widget(110, 10, 40, 40, {1, 0, 0, 1})->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    tw.Step(1);
    render_test::Pixels px = render_test::Grab(*render);
    for (float x : {30.0f, 80.0f, 130.0f}) EXPECT_TRUE(IsColour(At(px, x, 30), kSky)) << "x " << x;
}

}  // namespace

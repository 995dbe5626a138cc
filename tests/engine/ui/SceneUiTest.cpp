/*
 * Loads an authored menu scene and checks what its button, slider and layout do at run time. A
 * UiProbe on the Listener object records the calls that authored events make, so tests compare its
 * list with the expected text. The layout test calls Layout itself before it reads rectangles, as
 * no frame is stepped here.
 */
#include <gtest/gtest.h>

#include "UiProbe.h"
#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {
void ExpectRect(const Rect& r, float x, float y, float wdt, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, wdt, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}
}  // namespace

class SceneUi : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        // The scene names the probe's type and methods, so they have to be registered before it
        // loads.
        uitest::RegisterUiProbe();
        Log::SetCapture(true);
        Log::ClearCaptured();
        ui = w->AddService(std::make_unique<UIService>(1280, 720));
    }
    uitest::UiProbe* Load() {
        EXPECT_TRUE(w->LoadSceneNow("ui_menu"));
        auto* p = w->Find("Listener")->GetComponent<uitest::UiProbe>();
        return p;
    }
    testing_support::TestWorld w;
    UIService* ui = nullptr;
};

TEST_F(SceneUi, AuthoredClickCallsEachTargetMethodWithItsArgument) {
    auto* probe = Load();
    ASSERT_TRUE(UI::Click(w.world(), "Canvas/Panel/Start"));
    // One click runs the whole authored list in order. Floats read 2.500000 because std::to_string
    // prints six decimals.
    const std::vector<std::string> want = {"Hit", "SetInt 7", "SetFloat 2.500000", "SetText 'MISSISON '",
                                           "SetFlag true"};
    EXPECT_EQ(probe->calls, want);
}

TEST_F(SceneUi, BrokenAuthoredCallIsALoadErrorNamingTheField) {
    EXPECT_FALSE(w->LoadSceneNow("ui_err_bad_call"));
    EXPECT_TRUE(Log::CapturedContains("ui_err_bad_call"));
    // The fragments are checked apart: the scene, the field with its index and the method name
    // must each reach the log.
    EXPECT_TRUE(Log::CapturedContains("Button.onClick[1]"));
    EXPECT_TRUE(Log::CapturedContains("has a method 'Launch'"));
}

TEST_F(SceneUi, SliderClampsAndReportsChanges) {
    auto* probe = Load();
    auto* slider = w->Find("Canvas/Panel/Sensitivity")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.45f);  // authored start value, not reported
    EXPECT_TRUE(probe->calls.empty());
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    struct Case { float set, want; };
    // The range is 0.1 to 1, so 5 becomes 1 and -1 becomes 0.1; the fourth entry repeats 0.5 to
    // show that an unchanged value is not reported.
    for (Case c : {Case{5, 1}, Case{-1, 0.1f}, Case{0.5f, 0.5f}, Case{0.5f, 0.5f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.want) << c.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 0.1f, 0.5f}));  // the repeated 0.5 changes nothing
    EXPECT_EQ(probe->calls.size(), 3u);
    EXPECT_EQ(probe->calls.back(), "SetFloat 0.500000");  // the authored call gets the value

    slider->wholeNumbers = true;
    // The maximum has to rise first, or 3.6 would be held at 1 instead of rounding to 4.
    slider->maxValue = 10;
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4);

    // Dragging along the bar (screen x 100..500) sets the value from the finger's position.
    slider->wholeNumbers = false;
    slider->maxValue = 1;
    ui->PointerDown(w.world(), 1, {100 + 400 * 0.75f, 120});
    ui->PointerMove(w.world(), 1, {900, 120});  // beyond the end: clamped to max
    ui->PointerUp(w.world(), 1, {900, 120});
    // The press at x 400 is three quarters along the bar, giving 0.1 + 0.675 = 0.775. The drag
    // then reports 1 and the release reports nothing, so the press is second to last.
    EXPECT_FLOAT_EQ(seen[seen.size() - 2], 0.1f + 0.75f * 0.9f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SceneUi, LayoutFollowsAnchorsScaleAndCodeMoves) {
    Load();
    ui->Layout(w.world());
    auto* start = w->Find("Canvas/Panel/Start")->GetComponent<Image>();
    ExpectRect(start->screenRect, 540, 420, 200, 80);
    auto* fill = w->Find("Canvas/Panel/Sensitivity/Fill")->GetComponent<Image>();
    // Value 0.45 is 0.35 / 0.9 of the way through the range, about 155.6 of the 400 pixels.
    ExpectRect(fill->screenRect, 100, 100, 400 * (0.35f / 0.9f), 40);  // the slider's value drives the fill
    ASSERT_TRUE(fill->sprite);
    EXPECT_EQ(fill->sprite->shape, SpriteShape::Circle);

    // The renderer's view: order, colour with the group's alpha, fill, text runs.
    std::vector<std::string> order;
    for (const UIDrawItem& d : ui->drawList()) order.push_back(d.graphic->gameObject()->name());
    // Parents come before their children; indexes 1 and 2 below rely on this order to mean Start
    // and Label.
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "Start", "Label", "Sensitivity", "Fill"}));
    const UIDrawItem& item = ui->drawList()[1];
    EXPECT_NEAR(item.color.a, 0.8f * 0.5f, 1e-6);
    ASSERT_TRUE(item.image);
    EXPECT_EQ(item.image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(item.image->clampedFill(), 0.25f);
    auto runs = ParseRichText(ui->drawList()[2].text->text, Color{});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "START");
    EXPECT_EQ(runs[0].color, (Color{1, 1, 0, 1}));

    // Twice the reference size: everything doubles.
    ui->SetScreenSize(2560, 1440);
    ui->Layout(w.world());
    ExpectRect(start->screenRect, 1080, 840, 400, 160);

    // Code moves the Transform (coins fly that way): the move is kept as the anchored position.
    ui->SetScreenSize(1280, 720);
    start->transform()->setLocalPosition({10, 20, 0});
    ui->Layout(w.world());
    auto* rt = start->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition, (Vec2{10, 20}));
    // The anchor is at 640, 360 on screen and positive y goes up, so the centre moves to 650, 340
    // and the corner to 550, 300. Counted from the bottom, that centre is at y 380.
    ExpectRect(start->screenRect, 550, 300, 200, 80);
    EXPECT_NEAR(start->transform()->position().x, 650, 1e-3);  // world x/y are pixels from bottom-left
    EXPECT_NEAR(start->transform()->position().y, 380, 1e-3);
}

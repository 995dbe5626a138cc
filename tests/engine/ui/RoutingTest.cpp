/*
 * Builds buttons, panels and canvases in code, sends touches at them, and checks who received each
 * one through click counters, pressed flags and captured log text. Touches enter in three ways: at
 * a screen point, by object path, or as separate down, move and up events given to the service.
 * The fixture makes a fresh world with one canvas for each test, and stacking inside a canvas
 * comes from the order in which a test creates its siblings.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

using namespace engine;
using uitest::Clicky;

// 1280x720 screen, reference 1280x720: canvas units are pixels; screen y = 720 - canvas y.
class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        // Capture is emptied for each test so that a message left by an earlier one cannot satisfy
        // a log check.
        Log::SetCapture(true);
        Log::ClearCaptured();
        ui = w->AddService(std::make_unique<UIService>(1280, 720));
        canvas = uitest::MakeCanvas(w.world(), "Canvas");
    }
    testing_support::TestWorld w;
    UIService* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(Routing, LaterSiblingAndHigherCanvasTakeTheTouch) {
    // Each button's listener holds a reference to its Clicky, so a counter has to stay in place
    // for as long as clicks are sent.
    Clicky under, over;
    uitest::MakeButton(under, canvas, "Under", 640, 360);
    uitest::MakeButton(over, canvas, "Over", 660, 360);  // overlaps the right part of Under
    // Under spans x 590 to 690 and Over 610 to 710, so 650 lies in both and 595 in Under alone.
    EXPECT_TRUE(UI::ClickAt(w.world(), 650, 360));
    EXPECT_EQ(under.clicks, 0);
    EXPECT_EQ(over.clicks, 1);
    EXPECT_TRUE(UI::ClickAt(w.world(), 595, 360));  // only Under there
    EXPECT_EQ(under.clicks, 1);

    // A canvas sorted higher wins over one drawn later in the hierarchy, and the other way round.
    GameObject* top = uitest::MakeCanvas(w.world(), "Popup", 5);
    Clicky popup;
    uitest::MakeButton(popup, top, "Ok", 640, 360, 300, 200);
    EXPECT_TRUE(UI::ClickAt(w.world(), 650, 360));
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(over.clicks, 1);
    // Popup has order 5, so 10 lifts the first canvas above it and the same point reaches Over
    // again.
    canvas->GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_TRUE(UI::ClickAt(w.world(), 650, 360));
    EXPECT_EQ(over.clicks, 2);
}

TEST_F(Routing, GroupThatBlocksNoTouchesLetsTheTouchThrough) {
    Clicky below, cover;
    uitest::MakeButton(below, canvas, "Below", 640, 360);
    GameObject* hud = uitest::MakeImage(canvas, "Hud", 640, 360, 1280, 720);  // full-screen panel
    uitest::MakeButton(cover, hud, "Cover", 0, 0);  // inside the panel, away from the point
    auto* group = hud->AddComponent<CanvasGroup>();

    EXPECT_FALSE(UI::ClickAt(w.world(), 640, 360));  // the panel's image takes it: no handler
    EXPECT_EQ(below.clicks, 0);

    group->blocksRaycasts = false;
    EXPECT_TRUE(UI::ClickAt(w.world(), 640, 360));
    EXPECT_EQ(below.clicks, 1);

    // Alpha alone does not let touches through; it only fades the drawing.
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_FALSE(UI::ClickAt(w.world(), 640, 360));
    EXPECT_FLOAT_EQ(hud->GetComponent<Image>()->groupAlpha, 0.0f);
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(Routing, DisabledOrInactiveWidgetsAreNotClickedAndDisabledOnesStillBlock) {
    Clicky below, btn;
    uitest::MakeButton(below, canvas, "Below", 640, 360);
    uitest::MakeButton(btn, canvas, "Btn", 640, 360);

    // Btn covers Below exactly, so a click that leaked past the disabled button would show up in
    // the sum of both counters.
    btn.button->interactable = false;
    EXPECT_FALSE(UI::ClickAt(w.world(), 640, 360));
    EXPECT_FALSE(UI::Click(w.world(), "Canvas/Btn"));
    EXPECT_EQ(btn.clicks + below.clicks, 0);

    btn.button->interactable = true;
    // The button's own switch is back on here, which leaves the group as the sole reason for the
    // refusal.
    btn.obj->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(UI::ClickAt(w.world(), 640, 360));
    EXPECT_EQ(btn.clicks + below.clicks, 0);

    btn.obj->SetActive(false);  // gone: the one below is reached
    EXPECT_FALSE(UI::Click(w.world(), "Canvas/Btn"));
    EXPECT_TRUE(UI::ClickAt(w.world(), 640, 360));
    EXPECT_EQ(btn.clicks, 0);
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(Routing, ClickHappensOnReleaseOverThePressedButton) {
    Clicky b;
    uitest::MakeButton(b, canvas, "B", 640, 360);
    ui->PointerDown(w.world(), 1, {640, 360});
    EXPECT_TRUE(b.button->isPressed);
    EXPECT_EQ(b.clicks, 0);
    // The button ends at x 690, so 900 is outside it. The same pointer id ties the down, move and
    // up into one gesture.
    ui->PointerMove(w.world(), 1, {900, 360});  // dragged off: pressed look goes
    EXPECT_FALSE(b.button->isPressed);
    ui->PointerUp(w.world(), 1, {900, 360});
    EXPECT_EQ(b.clicks, 0);

    // Leaving the button does not cancel the press: coming back before the release still gives a
    // click.
    ui->PointerDown(w.world(), 1, {640, 360});
    ui->PointerMove(w.world(), 1, {900, 360});
    ui->PointerMove(w.world(), 1, {650, 365});  // back over it
    ui->PointerUp(w.world(), 1, {650, 365});
    EXPECT_EQ(b.clicks, 1);
    EXPECT_FALSE(b.button->isPressed);
}

TEST_F(Routing, RaycasterSwitchAndRaycastTargetDecideWhatIsTouchable) {
    Clicky below, b;
    uitest::MakeButton(below, canvas, "Below", 640, 360);
    uitest::MakeButton(b, canvas, "B", 640, 360);
    b.obj->GetComponent<Image>()->raycastTarget = false;  // its own picture no longer catches touches
    EXPECT_TRUE(UI::ClickAt(w.world(), 640, 360));
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(b.clicks, 0);

    // The raycaster serves its whole canvas, so switching it off also silences Below, which took
    // the previous click.
    canvas->GetComponent<GraphicRaycaster>()->setEnabled(false);
    EXPECT_FALSE(UI::ClickAt(w.world(), 640, 360));
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(Routing, ClickByPathSaysWhyItCannotClick) {
    Clicky ok, off, covered, cover, hidden, plain;
    uitest::MakeButton(ok, canvas, "Ok", 100, 100);
    uitest::MakeButton(off, canvas, "Off", 300, 100);
    off.button->interactable = false;
    uitest::MakeButton(covered, canvas, "Covered", 500, 100);
    // The sheet spans x 300 to 700, which hides Covered (450 to 550) entirely and leaves Ok (50 to
    // 150) free.
    uitest::MakeImage(canvas, "Sheet", 500, 100, 400, 400);  // a later sibling on top
    GameObject* panel = uitest::MakeImage(canvas, "Panel", 900, 600, 200, 200);
    // Hidden itself stays active; the expected message has to name the ancestor that is switched
    // off.
    uitest::MakeButton(hidden, panel, "Hidden", 0, 0);
    panel->SetActive(false);
    uitest::MakeImage(canvas, "Label", 1100, 100, 100, 50);
    GameObject* grouped = uitest::MakeImage(canvas, "Group", 1100, 400, 200, 200);
    grouped->AddComponent<CanvasGroup>()->interactable = false;
    Clicky inGroup;
    // Child positions count from the parent's bottom-left corner, so 100, 100 is the middle of the
    // 200 by 200 group.
    uitest::MakeButton(inGroup, grouped, "InGroup", 100, 100);

    struct Case { const char* path; const char* says; };
    const Case cases[] = {
        {"Canvas/Nope", "no object at that path"},
        {"Canvas/Panel/Hidden", "inactive ('Canvas/Panel' is switched off)"},
        {"Canvas/Off", "not interactable: its interactable switch is off"},
        {"Canvas/Group/InGroup", "the CanvasGroup on 'Canvas/Group' is not interactable"},
        {"Canvas/Covered", "covered by 'Canvas/Sheet'"},
        {"Canvas/Label", "has no Button"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ui->Click(w.world(), c.path, &error)) << c.path;
        // The error must name both the path and the reason, and the same whole text must be in the
        // log.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(Log::CapturedContains(error)) << error;
    }
    EXPECT_EQ(off.clicks + covered.clicks + hidden.clicks + inGroup.clicks, 0);

    EXPECT_TRUE(UI::Click(w.world(), "Canvas/Ok"));
    EXPECT_TRUE(UI::Click(w.world(), "Ok"));  // a bare name finds it too
    EXPECT_EQ(ok.clicks, 2);
}

TEST_F(Routing, ToggleFlipsOnClickAndShowsItsCheckmark) {
    GameObject* obj = uitest::MakeImage(canvas, "Music", 640, 360, 80, 80);
    GameObject* mark = w->CreateObject("On", obj->transform());
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->checkmark = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The toggle starts on, so the first click turns it off and hides the mark.
    ASSERT_TRUE(UI::Click(w.world(), "Canvas/Music"));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(mark->activeSelf());
    toggle->Set(false);  // no change, no report
    ASSERT_TRUE(UI::Click(w.world(), "Canvas/Music"));
    EXPECT_TRUE(mark->activeSelf());
    // A report from the redundant Set(false) would have made this false, false, true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

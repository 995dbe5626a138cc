#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchPad.h"

using namespace engine;

// The controls canvas: a full-screen track pad, a "Fire" touch button on the right, a left edge
// zone (an event trigger) and a pop-up canvas above that can cover everything.
class TouchControls : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        // Input first: its input phase hands the queued touches to the interface.
        input = w->AddService(std::make_unique<InputService>());
        w->AddService(std::make_unique<UIService>(1280, 720));
        GameObject* canvas = uitest::MakeCanvas(w.world(), "Controls");
        GameObject* padObj = uitest::MakeImage(canvas, "Pad", 640, 360, 1280, 720);
        padObj->GetComponent<Image>()->raycastTarget = false;
        pad = padObj->AddComponent<TouchPad>();
        fire = uitest::MakeImage(canvas, "Fire", 1180, 100, 150, 150)->AddComponent<TouchButton>();
        fire->buttonName = "Fire";
        edge = uitest::MakeImage(canvas, "LeftEdge", 40, 360, 80, 720)->AddComponent<EventTrigger>();
        edge->onPointerDown.AddListener([this] { ++edgeDowns; });
        edge->onPointerUp.AddListener([this] { ++edgeUps; });
        popup = uitest::MakeCanvas(w.world(), "Popup", 10);
        uitest::MakeImage(popup, "Sheet", 640, 360, 1280, 720);
        popup->SetActive(false);
    }
    void Touch(PointerEventType type, int id, float x, float y) { input->QueuePointer({type, id, {x, y}}); }

    testing_support::TestWorld w;
    InputService* input = nullptr;
    TouchPad* pad = nullptr;
    TouchButton* fire = nullptr;
    EventTrigger* edge = nullptr;
    GameObject* popup = nullptr;
    int edgeDowns = 0, edgeUps = 0;
};

TEST_F(TouchControls, FireButtonHoldsTheNamedButtonFromTheSameFrame) {
    Touch(PointerEventType::Down, 1, 1180, 620);  // screen y = 720 - 100
    w.Step();
    EXPECT_TRUE(input->GetButtonDown("Fire"));
    EXPECT_TRUE(fire->isPressed);
    EXPECT_FALSE(pad->pressed());  // the button took the finger, not the pad
    Touch(PointerEventType::Move, 1, 300, 300);  // sliding off keeps it held
    w.Step();
    EXPECT_TRUE(input->GetButton("Fire"));
    EXPECT_FALSE(input->GetButtonDown("Fire"));
    Touch(PointerEventType::Up, 1, 300, 300);
    w.Step();
    EXPECT_TRUE(input->GetButtonUp("Fire"));

    // Hidden while held: it lets go.
    Touch(PointerEventType::Down, 2, 1180, 620);
    w.Step();
    fire->gameObject()->SetActive(false);
    w.Step();
    EXPECT_TRUE(input->GetButtonUp("Fire"));
}

TEST_F(TouchControls, DragOnThePadFeedsTheLookAxesAndEdgeZonesSeeTheSameFinger) {
    Touch(PointerEventType::Down, 1, 40, 400);  // inside the left edge zone
    w.Step();
    EXPECT_TRUE(pad->pressed());
    EXPECT_EQ(edgeDowns, 1);
    Touch(PointerEventType::Move, 1, 60, 390);
    w.Step();
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Mouse X"), 20 * pad->axisPerPixel);
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Mouse Y"), 10 * pad->axisPerPixel);  // up the screen is positive
    EXPECT_EQ(pad->dragDelta(), (Vec2{20, 10}));
    w.Step();
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Mouse X"), 0);  // no movement this frame
    EXPECT_TRUE(pad->pressed());
    Touch(PointerEventType::Up, 1, 60, 390);
    w.Step();
    EXPECT_FALSE(pad->pressed());
    EXPECT_EQ(edgeUps, 1);
}

TEST_F(TouchControls, APopupAboveTakesTouchesFromThePad) {
    popup->SetActive(true);
    Touch(PointerEventType::Down, 1, 640, 360);
    Touch(PointerEventType::Move, 1, 700, 360);
    w.Step();
    EXPECT_FALSE(pad->pressed());
    EXPECT_FLOAT_EQ(input->GetAxisRaw("Mouse X"), 0);
    Touch(PointerEventType::Up, 1, 700, 360);
    w.Step();
    EXPECT_EQ(edgeDowns, 0);
}

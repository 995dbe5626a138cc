/*
 * Checks that scripted input reaches the game one frame at a time. Changes to buttons, axes and
 * touch pads are made between steps and become readable after the next step, so the tests set
 * input, step, then read. Buttons are compared as short letter traces with one letter per frame,
 * axes as values worked out from 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

using namespace engine;

class InputLayer : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterInputTypes();
        in = w->AddService(std::make_unique<InputService>());
    }
    // One letter per frame: D down this frame, U up this frame, H held, . idle.
    std::string Trace(const char* name, int frames) {
        std::string s;
        for (int i = 0; i < frames; ++i) {
            w.Step();
            char c = '.';
            // Down is tested first, so a frame on which the button is both newly down and held
            // shows as D.
            if (Input::GetButtonDown(name)) c = 'D';
            else if (Input::GetButtonUp(name)) c = 'U';
            else if (Input::GetButton(name)) c = 'H';
            s += c;
        }
        return s;
    }
    testing_support::TestWorld w;
    InputService* in = nullptr;
};

// Changes made between two frames are played out one edge per frame, so none is lost. A 0.04 s
// press lasts 2.4 frames at 60 fps: it is down or held for three frames and comes up on the
// fourth.
TEST_F(InputLayer, EveryEdgeIsSeenByExactlyOneFrame) {
    struct Case { const char* name; void (*script)(InputService&); const char* trace; };
    const Case cases[] = {
        {"press then release later", [](InputService& s) { s.SetButton("Fire", true); }, "DHHH"},
        {"press and release between frames", [](InputService& s) { s.SetButton("Fire", true); s.SetButton("Fire", false); }, "DU.."},
        {"tap twice between frames", [](InputService& s) {
             // Four changes before one step take four frames to show, which gives DUDU.
             s.SetButton("Fire", true); s.SetButton("Fire", false); s.SetButton("Fire", true); s.SetButton("Fire", false);
         }, "DUDU"},
        {"repeated press is one press", [](InputService& s) { s.SetButton("Fire", true); s.SetButton("Fire", true); }, "DHHH"},
        {"press for one frame", [](InputService& s) { s.PressFor("Fire", 0); }, "DU.."},
        {"press for 0.04 s at 60 fps", [](InputService& s) { s.PressFor("Fire", 0.04f); }, "DHHU"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps queued edges of one script out of the next trace.
        testing_support::TestWorld fresh;
        auto* s = fresh->AddService(std::make_unique<InputService>());
        c.script(*s);
        std::string trace;
        for (int i = 0; i < 4; ++i) {
            fresh.Step();
            trace += s->GetButtonDown("Fire") ? 'D' : s->GetButtonUp("Fire") ? 'U' : s->GetButton("Fire") ? 'H' : '.';
        }
        EXPECT_EQ(trace, c.trace) << c.name;
    }
}

TEST_F(InputLayer, PressAndReleaseAcrossFramesThroughTheShorthands) {
    Input::SetButton("Aim", true);
    EXPECT_FALSE(Input::GetButton("Aim"));  // applied at the next input phase, not at once
    EXPECT_EQ(Trace("Aim", 3), "DHH");
    Input::SetButton("Aim", false);
    EXPECT_EQ(Trace("Aim", 2), "U.");
    EXPECT_FALSE(Input::GetButton("Fire"));  // a name never used reads idle
}

TEST_F(InputLayer, SmoothedAxisMovesTowardsRawAndBack) {
    // Rises at 3 per second, falls back at 6 per second, and snaps to zero on reversal.
    in->ConfigureAxis("Mouse X", AxisSettings{3, 6, true});
    Input::SetAxis("Mouse X", 1);
    w.Step();  // 1/60 s at 3 per second
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f / 60, 1e-5);
    // Ten frames in all, at 0.05 each, make 0.5.
    w.Step(9);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 0.5f, 1e-4);
    w.Step(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1);  // lands on raw, never past it
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1);  // a set value persists

    Input::SetAxis("Mouse X", 0);  // back by gravity, twice as fast
    // Five frames at 6 per second take off 0.5.
    w.Step(5);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 0.5f, 1e-4);
    Input::SetAxis("Mouse X", -1);  // reversing snaps through zero first
    w.Step();
    // The first step starts from zero; without the snap the value would still be positive, coming
    // down from 0.5.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), -3.0f / 60, 1e-5);
}

TEST_F(InputLayer, AddedAxisInputCountsForOneFrame) {
    Input::SetAxis("Mouse Y", 0.25f);
    Input::AddAxisInput("Mouse Y", 1);
    Input::AddAxisInput("Mouse Y", 0.5f);
    w.Step();
    // The set value and both additions sum up: 0.25 + 1 + 0.5. A frame later just the set 0.25 is
    // left.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 1.75f);
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 0.25f);
    // The persisting 0.25 alone counts as input, until the axis is set to 0.
    EXPECT_TRUE(Input::AnyInput());
    Input::SetAxis("Mouse Y", 0);
    w.Step();
    EXPECT_FALSE(Input::AnyInput());
}

TEST_F(InputLayer, TouchPadDeltaIsPerFrameAndPressedPersists) {
    in->SetTouchPad("TouchPad", true);
    in->AddTouchPadDelta("TouchPad", {3, -2});
    w.Step();
    TouchPadState p = Input::GetTouchPad("TouchPad");
    EXPECT_TRUE(p.pressed);
    EXPECT_EQ(p.delta, (Vec2{3, -2}));
    // No new delta was added, so this frame reads zero movement while the press remains.
    w.Step();
    EXPECT_TRUE(Input::GetTouchPad("TouchPad").pressed);
    EXPECT_EQ(Input::GetTouchPad("TouchPad").delta, (Vec2{0, 0}));
}

// Where the Start calls of objects that joined between frames fall against the input phase:
// a press dispatched in the frame in which an object appears must not be undone by that
// object's own start-up.
#include <gtest/gtest.h>

#include "Probe.h"
#include "TestWorld.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Journal;
using coretest::JournalText;

namespace {

// Switches the panel off when it starts, as a mission controller hides its controls.
class HidesPanelOnStart : public Component {
public:
    Ref<GameObject> panel;
    void Start() override {
        Journal().push_back("Start");
        if (panel) panel->SetActive(false);
    }
};

// Stands in for the input layer: a queued press switches the panel on at the input phase.
class PressService : public Service {
public:
    Ref<GameObject> panel;
    bool pressQueued = false;
    void OnInput(World&) override {
        Journal().push_back("input");
        if (pressQueued && panel) panel->SetActive(true);
        pressQueued = false;
    }
};

}  // namespace

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    testing_support::TestWorld w;
};

TEST_F(FrameOrder, ObjectsThatJoinedBetweenFramesStartBeforeTheInputPhase) {
    w->AddService(std::make_unique<PressService>());
    w.Step();
    Journal().clear();
    w->CreateObject("late")->AddComponent<coretest::Probe>();
    w.Step();
    EXPECT_EQ(JournalText(), "late.Awake late.OnEnable late.Start input late.Update");
}

TEST_F(FrameOrder, APressInTheFrameAnObjectAppearsOutlivesItsStart) {
    // A touch queued by the device, and a direct switch between frames after StartPending (a
    // script's click): both leave the panel on.
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "between frames" : "input phase");
        testing_support::TestWorld world;
        auto* input = world->AddService(std::make_unique<PressService>());
        world.Step();
        GameObject* panel = world->CreateObject("Panel");
        GameObject* controller = world->CreateObject("Controller");
        controller->AddComponent<HidesPanelOnStart>()->panel = panel;
        input->panel = panel;
        if (direct) {
            world->StartPending();
            panel->SetActive(true);
        } else {
            input->pressQueued = true;
        }
        world.Step(2);
        EXPECT_TRUE(panel->activeSelf());
    }
}

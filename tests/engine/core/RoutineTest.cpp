/*
 * Checks coroutines and named delayed calls against the world's clocks. The fixture makes one
 * object with a component whose routines wait on game time, real time, frames or fixed steps and
 * leave their progress in public fields. Tests start a routine, step the world and read those
 * fields, so the expected numbers follow from the time scale and the stepped duration.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Journal;
using coretest::Probe;

namespace {

// Records the game and real clocks at which its waits end.
class Waiter : public Component {
public:
    double gameDone = -1, realDone = -1;
    int steps = 0;
    Routine WaitGame(float s) {
        co_await WaitForSeconds{s};
        // Both waits note the unscaled clock, so their end times can be compared in real seconds
        // whatever the time scale.
        gameDone = world().time().unscaledTime;
    }
    Routine WaitReal(float s) {
        co_await WaitForSecondsRealtime{s};
        realDone = world().time().unscaledTime;
    }
    Routine Ticker() {
        for (;;) {
            // Counts before waiting, so the first step is taken inside StartCoroutine itself.
            ++steps;
            co_await NextFrame{};
        }
    }
    Routine FixedTicker() {
        for (;;) {
            // Waits before counting, so the total equals the number of fixed steps seen.
            co_await WaitForFixedUpdate{};
            ++steps;
        }
    }
    Routine Parent(bool* flag) {
        // Resumes after the child's 0.5 s wait has ended; until then the flag stays untouched.
        co_await Child();
        *flag = true;
    }
    Routine Child() { co_await WaitForSeconds{0.5f}; }
};

}  // namespace

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::RegisterProbe();
        Journal().clear();
        obj = w->CreateObject("waiter");
        waiter = obj->AddComponent<Waiter>();
    }
    testing_support::TestWorld w;
    GameObject* obj = nullptr;
    Waiter* waiter = nullptr;
};

struct ScaleCase {
    float scale;
    double gameWaitEndsAtReal;  // -1: never within the run
};

class RoutineTimeScale : public Routines, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScale, GameWaitsScaleAndRealWaitsDoNot) {
    w->time().timeScale = GetParam().scale;
    waiter->StartCoroutine(waiter->WaitGame(1.0f));
    waiter->StartCoroutine(waiter->WaitReal(1.0f));
    // At scale 0.01 one game second takes 100 real seconds, hence the long run; 6 s covers the 4 s
    // needed at 0.25. Scale 0 would never finish, so it takes the short run too.
    w.StepSeconds(GetParam().scale > 0 && GetParam().scale < 0.1f ? 101.0 : 6.0);
    EXPECT_NEAR(waiter->realDone, 1.0, 1.0 / 60 + 1e-6);
    if (GetParam().gameWaitEndsAtReal < 0) EXPECT_LT(waiter->gameDone, 0);
    else EXPECT_NEAR(waiter->gameDone, GetParam().gameWaitEndsAtReal, 2.0 / 60);  // float clock steps
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0}, ScaleCase{0.25f, 4.0}, ScaleCase{0.01f, 100.0},
                                           ScaleCase{0.0f, -1}));

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    waiter->StartCoroutine(waiter->Ticker());
    EXPECT_EQ(waiter->steps, 1);  // runs to its first wait at once
    w.Step(5);
    // One step at the start plus one for each of the five frames.
    EXPECT_EQ(waiter->steps, 6);
}

TEST_F(Routines, FixedStepWaitFollowsPhysicsSteps) {
    waiter->StartCoroutine(waiter->FixedTicker());
    w.StepSeconds(1.0);
    EXPECT_NEAR(waiter->steps, 50, 1);
}

TEST_F(Routines, ConditionWait) {
    bool go = false, done = false;
    struct C : Component {
        Routine Run(bool* go, bool* done) {
            // The lambda copies the pointer, not the flag, so it sees the test's later change.
            co_await WaitUntil{[go] { return *go; }};
            *done = true;
        }
    };
    auto* c = obj->AddComponent<C>();
    c->StartCoroutine(c->Run(&go, &done));
    w.Step(3);
    EXPECT_FALSE(done);
    go = true;
    w.Step();
    EXPECT_TRUE(done);
}

TEST_F(Routines, AwaitingAnotherRoutineWaitsForItsEnd) {
    bool done = false;
    waiter->StartCoroutine(waiter->Parent(&done));
    // 0.4 s is short of the child's 0.5 s wait; the next 0.2 s carries it past.
    w.StepSeconds(0.4);
    EXPECT_FALSE(done);
    w.StepSeconds(0.2);
    EXPECT_TRUE(done);
}

TEST_F(Routines, StopByHandDeactivationAndDestruction) {
    auto h = waiter->StartCoroutine(waiter->Ticker());
    w.Step(2);
    waiter->StopCoroutine(h);
    int at = waiter->steps;
    w.Step(2);
    EXPECT_EQ(waiter->steps, at);

    waiter->StartCoroutine(waiter->Ticker());
    at = waiter->steps;
    obj->SetActive(false);
    w.Step(2);
    obj->SetActive(true);
    w.Step(2);
    EXPECT_EQ(waiter->steps, at);  // deactivation stopped it for good

    waiter->StartCoroutine(waiter->Ticker());
    // A count of one also shows that the two routines stopped above are gone from the scheduler.
    EXPECT_EQ(w->routines().count(), 1u);
    w->Destroy(obj);
    w.Step(2);
    EXPECT_EQ(w->routines().count(), 0u);
}

TEST_F(Routines, StartingOnInactiveObjectIsRefused) {
    obj->SetActive(false);
    // The returned handle tests false, and the ticker's first step is not relied on here.
    EXPECT_FALSE(waiter->StartCoroutine(waiter->Ticker()));
    EXPECT_TRUE(engine::Log::CapturedContains("inactive"));
}

TEST_F(Routines, InvokeByNameRunsInGameTimeAndDiesWithObject) {
    GameObject* p = w->CreateObject("p");
    auto* probe = p->AddComponent<Probe>();
    w.Step();
    // Drops the entries from awaking and the first update, so just the invoked calls remain.
    Journal().clear();
    w->time().timeScale = 0.5f;
    probe->Invoke("Ping", 1.0f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    // 1.9 s at half speed is 0.95 s of game time, just short of the delay; 0.2 s more makes 1.05
    // s.
    w.StepSeconds(1.9);
    EXPECT_TRUE(Journal().empty());
    w.StepSeconds(0.2);
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0], "p.Ping");

    probe->Invoke("Ping", 0.5f);
    probe->CancelInvoke("Ping");
    probe->Invoke("Count", 0.5f);  // no argument: 0
    // 0.55 s of game time passes, enough for both 0.5 s delays, so a Ping that survived cancelling
    // would have had its turn.
    w.StepSeconds(1.1);
    EXPECT_EQ(Journal().back(), "p.Count0");

    probe->Invoke("Ping", 0.5f);
    w->Destroy(p);
    // Destruction is deferred, so nothing has been added yet when the size is taken.
    size_t before = Journal().size();  // OnDisable, OnDestroy follow
    w.StepSeconds(2);
    EXPECT_EQ(Journal().size(), before + 2);
    EXPECT_NE(Journal().back(), "p.Ping");
}

TEST_F(Routines, InvokeRepeating) {
    GameObject* p = w->CreateObject("p");
    auto* probe = p->AddComponent<Probe>();
    w.Step();
    Journal().clear();
    probe->InvokeRepeating("Ping", 0.1f, 0.5f);
    // Calls fall at 0.1, 0.6 and 1.1 s, which makes three within 1.2 s.
    w.StepSeconds(1.2);
    EXPECT_EQ(Journal().size(), 3u);
}

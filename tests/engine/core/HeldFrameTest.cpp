// A service that holds the game (the app behind a full-screen ad): frames then run only the
// services' held-frame and render calls; no clock moves and no component, routine or scheduled
// call runs. Released, the game goes on from where it stood.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Holder : public Service {
public:
    bool hold = false;
    int held = 0, inputs = 0, renders = 0;
    double heldSeconds = 0;
    bool HoldsGame(const World&) const override { return hold; }
    void OnHeldFrame(World&, float dt) override {
        ++held;
        heldSeconds += dt;
    }
    void OnInput(World&) override { ++inputs; }
    void OnRender(World&) override { ++renders; }
};

class Counter : public Component {
public:
    int updates = 0, fixed = 0, invoked = 0;
    double waited = -1;
    void Start() override { StartCoroutine(Wait()); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
    Routine Wait() {
        co_await WaitForSecondsRealtime{1.0f};
        waited = world().time().unscaledTime;
    }
};

TEST(HeldFrame, NothingOfTheGameRunsWhileAServiceHoldsIt) {
    testing_support::TestWorld w;
    Holder* holder = w->AddService(std::make_unique<Holder>());
    Counter* c = w->CreateObject("Counter")->AddComponent<Counter>();
    w.Step(30);
    const TimeState before = w->time();
    const int updates = c->updates, fixed = c->fixed, inputs = holder->inputs, renders = holder->renders;

    holder->hold = true;
    w.Step(120);
    EXPECT_EQ(w->time().time, before.time);
    EXPECT_EQ(w->time().unscaledTime, before.unscaledTime);
    EXPECT_EQ(w->time().frameCount, before.frameCount);
    EXPECT_EQ(w->time().deltaTime, 0.0f);
    EXPECT_EQ(c->updates, updates);
    EXPECT_EQ(c->fixed, fixed);
    EXPECT_EQ(c->waited, -1);  // a real-time wait does not count the held frames either
    EXPECT_EQ(holder->held, 120);
    EXPECT_NEAR(holder->heldSeconds, 2.0, 1e-3);
    EXPECT_EQ(holder->inputs, inputs);
    EXPECT_EQ(holder->renders, renders + 120);  // the still picture is drawn on

    holder->hold = false;
    w.Step(40);
    EXPECT_GT(c->updates, updates);
    EXPECT_GT(w->time().time, before.time);
    EXPECT_NEAR(c->waited, 1.0, 0.05);  // started at 0 s, only unheld frames counted
}

}  // namespace

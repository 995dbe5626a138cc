#include <gtest/gtest.h>

#include "AnimProbe.h"
#include "TestWorld.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"

#include <nlohmann/json.hpp>

using namespace engine;
using animtest::AnimProbe;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        animtest::RegisterAnimProbe();
        w->AddService(std::make_unique<AnimationService>());
    }

    // An object made in code, animated by `controller`, with a probe hearing its events.
    Animator* MakeAnimated(const std::string& name, const std::string& controller, AnimProbe** probe) {
        GameObject* obj = w->CreateObject(name);
        *probe = obj->AddComponent<AnimProbe>();
        auto* a = obj->AddComponent<Animator>();
        a->controller = Assets::Load<AnimatorController>(controller);
        return a;
    }

    Animator* LoadSoldier(AnimProbe** probe) {
        EXPECT_TRUE(w->LoadSceneNow("anim_soldier"));
        GameObject* model = w->Find("Soldier/Model");
        *probe = model->GetComponent<AnimProbe>();
        return model->GetComponent<Animator>();
    }

    testing_support::TestWorld w;
};

class AnimatorEventTiming : public AnimatorTest, public ::testing::WithParamInterface<float> {};

TEST_P(AnimatorEventTiming, EachEventFiresOncePerLapInTheFrameThatCrossesIt) {
    const float speed = GetParam();
    AnimProbe* probe;
    Animator* a = MakeAnimated("Beater", "anim_beat", &probe);
    a->speed = speed;
    const double seconds = 8.0, dt = 1.0 / 60.0;
    w.StepSeconds(seconds);

    // anim_beat: a 1 s loop with Beat(1) at 0.2 and Beat(2) at 0.7.
    std::vector<std::pair<int, double>> expected;
    for (int lap = 0;; ++lap) {
        double first = (lap + 0.2) / speed, second = (lap + 0.7) / speed;
        if (first > seconds) break;
        expected.push_back({1, first});
        if (second <= seconds) expected.push_back({2, second});
    }
    ASSERT_EQ(probe->heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(probe->heard[i].arg, expected[i].first);
        EXPECT_GE(probe->heard[i].time, expected[i].second - 1e-6);
        EXPECT_LT(probe->heard[i].time, expected[i].second + dt + 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorEventTiming, ::testing::Values(0.25f, 1.0f, 2.0f));

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndWaitsUntilATransitionCanTakeIt) {
    AnimProbe* probe;
    Animator* a = LoadSoldier(&probe);
    w.Step();
    EXPECT_EQ(a->currentStateName(), "Idle");

    a->SetTrigger("Snipper");
    a->SetTrigger("Snipper");  // twice in one frame is still one shot
    w.Step();
    EXPECT_EQ(a->currentStateName(), "Shot");
    w.StepSeconds(1.0);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(probe->Count("ShotDone"), 1);

    // Set during a shot, when Any State may not re-enter it, the trigger waits for the shot's end.
    a->SetTrigger("Snipper");
    w.Step(5);
    a->SetTrigger("Snipper");
    w.StepSeconds(2.0);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(probe->Count("ShotDone"), 3);

    a->SetTrigger("Snipper");
    a->ResetTrigger("Snipper");
    w.Step(3);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeTransitionsHappenAtTheExitPointAndTheRestOfTheFrameRunsOn) {
    // anim_exit: A -> B at exit time 0.5 when Go; B -> A at exit time 2 (two laps). Clips are 1 s loops.
    AnimProbe* probe;
    Animator* a = MakeAnimated("Exit", "anim_exit", &probe);
    a->SetBool("Go", true);
    w.Step(2, 0.3f);  // 0.6 s: B entered at 0.5, inside the second frame
    EXPECT_EQ(a->currentStateName(), "B");
    EXPECT_NEAR(a->normalizedTime(), 0.1f, 1e-3);
    w.Step(7, 0.3f);  // 2.7 s: back in A at 2.5
    EXPECT_EQ(a->currentStateName(), "A");
    EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-3);

    // Without Go, A loops on past its exit point; set between two, the next one is taken.
    a->SetBool("Go", false);
    w.Step(3, 0.3f);  // A at 1.1
    EXPECT_EQ(a->currentStateName(), "A");
    a->SetBool("Go", true);
    w.Step(1, 0.3f);  // 1.4: before this lap's exit point
    EXPECT_EQ(a->currentStateName(), "A");
    w.Step(1, 0.3f);  // 1.7: B entered at 1.5
    EXPECT_EQ(a->currentStateName(), "B");
    EXPECT_NEAR(a->normalizedTime(), 0.2f, 1e-3);
}

TEST_F(AnimatorTest, FireStateTracksShowTheMuzzleAndMoveTheGunAtTheStateSpeed) {
    AnimProbe* probe;
    Animator* a = LoadSoldier(&probe);
    GameObject* muzzle = w->Find("Soldier/Model")->transform()->Find("Muzzle")->gameObject();
    Transform* gun = w->Find("Soldier/Model/Gun")->transform();
    w.Step();
    a->SetBool("IsFire", true);

    // anim_fire (0.5 s loop): Muzzle shown from 0.1 to 0.3; Gun z 0 -> -0.5 at 0.25 -> 0; Fire at 0.1.
    struct Point { float dt; bool muzzle; float gunZ; int fires; };
    const Point points[] = {
        {0.05f, false, -0.1f, 0},  // clip 0.05
        {0.10f, true, -0.3f, 1},   // 0.15
        {0.20f, false, -0.3f, 1},  // 0.35
        {0.20f, false, -0.1f, 1},  // 0.55: second lap at 0.05
        {0.10f, true, -0.3f, 2},   // 0.65
    };
    for (const Point& p : points) {
        w.Step(1, p.dt);
        SCOPED_TRACE("state time " + std::to_string(a->normalizedTime() * 0.5f));
        EXPECT_EQ(a->currentStateName(), "Fire");
        EXPECT_EQ(muzzle->activeSelf(), p.muzzle);
        EXPECT_NEAR(gun->localPosition().z, p.gunZ, 1e-4);
        EXPECT_EQ(probe->Count("Fire"), p.fires);
    }

    // The speed parameter multiplies the state's speed: 0.1 s now plays 0.2 s of the clip.
    a->SetFloat("RifleFireRate", 2.0f);
    w.Step(1, 0.1f);  // clip 0.85 (lap 0.35)
    EXPECT_FALSE(muzzle->activeSelf());
    w.Step(1, 0.15f);  // clip 1.15: the third Fire at 1.1
    EXPECT_EQ(probe->Count("Fire"), 3);

    a->SetBool("IsFire", false);
    w.Step(1, 0.25f);  // Idle turns the gun from 0 to 90 degrees over its 1 s loop
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_NEAR(gun->localEulerAngles().y, 22.5f, 0.05f);
}

TEST_F(AnimatorTest, AHandlerThatDeactivatesOrDestroysTheObjectEndsItsFrameSafely) {
    AnimProbe* probe;
    Animator* a = MakeAnimated("Beater", "anim_beat", &probe);
    a->speed = 4;
    probe->deactivateOn = "Beat";
    w.Step(1, 0.3f);  // 1.2 s of clip: three events would fire, the first deactivates
    EXPECT_EQ(probe->heard.size(), 1u);
    GameObject* obj = a->gameObject();
    EXPECT_FALSE(obj->activeSelf());
    w.Step(5, 0.3f);
    EXPECT_EQ(probe->heard.size(), 1u);

    // Reactivated, it starts over from its default state.
    probe->deactivateOn.clear();
    obj->SetActive(true);
    w.Step(1, 0.3f);
    EXPECT_EQ(probe->heard.size(), 4u);
    EXPECT_EQ(a->currentStateName(), "Loop");

    AnimProbe* doomed;
    Animator* b = MakeAnimated("Doomed", "anim_beat", &doomed);
    b->speed = 4;
    doomed->destroyOn = "Beat";
    Ref<GameObject> gone = b->gameObject();
    Ref<Animator> goneAnimator = b;
    w.Step(1, 0.3f);  // destroyed at the end of the frame its handler ran in
    EXPECT_FALSE(gone);
    EXPECT_FALSE(goneAnimator);
    size_t before = probe->heard.size();
    w.Step(2, 0.3f);  // the other animator is unaffected
    EXPECT_EQ(probe->heard.size(), before + 5u);
}

TEST_F(AnimatorTest, AHandlerThatSwitchesStateOrControllerEndsTheOldStatesEvents) {
    AnimProbe* probe;
    Animator* a = MakeAnimated("Restarter", "anim_beat", &probe);
    a->speed = 4;
    probe->restartOn = "Beat";
    w.Step(3, 0.3f);  // each frame: Beat(1) at 0.2, then a restart; 0.7 and 1.2 never come
    ASSERT_EQ(probe->heard.size(), 3u);
    for (const auto& h : probe->heard) EXPECT_EQ(h.arg, 1);

    // A controller only this animator holds, swapped away inside its own event.
    probe->restartOn.clear();
    a->controller = AnimatorController::Parse(
        nlohmann::json::parse(R"({"states": [{"name": "Loop", "clip": "anim_beat"}]})"), "inline.json", "inline");
    probe->swapTo = Assets::Load<AnimatorController>("anim_exit");
    w.Step(1, 0.3f);
    EXPECT_EQ(probe->heard.size(), 4u);
    EXPECT_EQ(a->currentStateName(), "A");
    w.Step(3, 0.3f);
    EXPECT_EQ(probe->heard.size(), 4u);  // anim_exit's clips have no events
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTargetAndBadParameterNamesAreIgnored) {
    AnimProbe* probe;
    Animator* a = LoadSoldier(&probe);
    const float dt = 1.0f / 60.0f;
    a->SetFloat("Move", 0.96f, 0.2f, dt);
    float first = a->GetFloat("Move");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.96f * 0.2f);
    for (int i = 0; i < 60; ++i) a->SetFloat("Move", 0.96f, 0.2f, dt);
    EXPECT_GT(a->GetFloat("Move"), 0.9f);
    EXPECT_LE(a->GetFloat("Move"), 0.96f);
    a->SetFloat("Move", 0.001f);
    EXPECT_FLOAT_EQ(a->GetFloat("Move"), 0.001f);

    Log::ClearCaptured();
    a->SetBool("Nope", true);
    a->SetBool("Nope", true);
    a->SetBool("Move", true);  // a float parameter
    int unknown = 0, wrongType = 0;
    for (const auto& line : Log::Captured()) {
        unknown += line.text.find("no parameter 'Nope'") != std::string::npos;
        wrongType += line.text.find("SetBool on 'Move'") != std::string::npos;
    }
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(wrongType, 1);
    EXPECT_FLOAT_EQ(a->GetFloat("Move"), 0.001f);
}

TEST_F(AnimatorTest, DeactivationResetsStatesAndParametersUnlessKept) {
    AnimProbe* probe;
    Animator* a = LoadSoldier(&probe);
    GameObject* soldier = w->Find("Soldier");
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        a->keepStateOnDisable = keep;
        a->SetBool("IsFire", true);
        w.Step(2);
        ASSERT_EQ(a->currentStateName(), "Fire");
        soldier->SetActive(false);
        soldier->SetActive(true);
        w.Step();
        EXPECT_EQ(a->GetBool("IsFire"), keep);
        EXPECT_EQ(a->currentStateName(), keep ? "Fire" : "Idle");
    }
}

}  // namespace

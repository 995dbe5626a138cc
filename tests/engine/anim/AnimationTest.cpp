/*
 * Plays clips through the Animation component of a loaded menu scene and checks the poses they
 * leave on its panel, the events its probe hears and when playback stops. Time moves only through
 * w.Step, so every expected pose follows from the seconds stepped since Play.
 */
#include <gtest/gtest.h>

#include "AnimProbe.h"
#include "TestWorld.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationService.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"

using namespace engine;
using animtest::AnimProbe;

namespace {

// SetUp fills the pointers from the loaded scene, which owns the objects; they hold only while
// that scene's objects live.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimTypes();
        animtest::RegisterAnimProbe();
        w->AddService(std::make_unique<AnimationService>());
        ASSERT_TRUE(w->LoadSceneNow("anim_menu"));
        menu = w->Find("Menu");
        anim = menu->GetComponent<Animation>();
        probe = menu->GetComponent<AnimProbe>();
        panel = w->Find("Menu/Panel")->transform();
    }

    testing_support::TestWorld w;
    GameObject* menu = nullptr;
    Animation* anim = nullptr;
    AnimProbe* probe = nullptr;
    Transform* panel = nullptr;
};

TEST_F(AnimationTest, PlaysAClipByNameToItsEndAndReportsLengths) {
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->GetClipLength("anim_intro"), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("anim_outro"), 0.25f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("missing"), 0.0f);

    ASSERT_TRUE(anim->Play("anim_intro"));
    w.Step(1, 0.25f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("anim_intro"));
    EXPECT_FALSE(anim->IsPlaying("anim_outro"));
    // 0.25 s is half of the 0.5 s clip, and y runs from -100 to 0, so it stands at -50.
    EXPECT_NEAR(panel->localPosition().y, -50.0f, 1e-3);
    EXPECT_NEAR(panel->localScale().x, 0.75f, 1e-4);

    w.Step(1, 0.3f);  // past the end: stops on the last pose, the end event fires once
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(panel->localPosition().y, 0.0f, 1e-4);
    EXPECT_EQ(probe->Count("intro done"), 1);
    // Further frames must not fire the end event again once the clip has stopped.
    w.Step(10);
    EXPECT_EQ(probe->Count("intro done"), 1);

    // Stop leaves the pose; playing again starts from the beginning.
    ASSERT_TRUE(anim->Play("anim_intro"));
    w.Step(1, 0.1f);
    anim->Stop();
    w.Step(3);
    EXPECT_FALSE(anim->isPlaying());
    // A fifth of the clip has played: -100 + 0.2 * 100 = -80. Had Play carried on from the old
    // end, y would be 0.
    EXPECT_NEAR(panel->localPosition().y, -80.0f, 1e-3);

    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_FALSE(anim->isPlaying());

    // A track that hides an object at the end of the clip.
    ASSERT_TRUE(anim->Play("anim_outro"));
    w.Step(1, 0.1f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // 0.3 s in total, past the 0.25 s length, so the key at the end has been applied.
    w.Step(1, 0.2f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(AnimationTest, UnscaledPlayersRunInAPausedGameAndScaledOnesWait) {
    w->time().timeScale = 0;
    // The order matters: the unscaled pass leaves the panel at y = 0, so finding it at -100 after
    // the scaled pass shows that Play applies the first pose even while game time stands still.
    for (bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        anim->unscaledTime = unscaled;
        ASSERT_TRUE(anim->Play("anim_intro"));
        // 40 steps of 1/60 s are about 0.67 s, enough for the 0.5 s clip to finish in real time.
        w.Step(40);
        EXPECT_EQ(anim->isPlaying(), !unscaled);
        EXPECT_NEAR(panel->localPosition().y, unscaled ? 0.0f : -100.0f, 1e-3);
    }
}

TEST_F(AnimationTest, PlaysItsDefaultClipAutomaticallyEachTimeItIsEnabled) {
    GameObject* obj = w->CreateObject("Auto");
    // Kept inactive until its clips are set, since automatic play begins on enabling and needs a
    // clip to start.
    obj->SetActive(false);
    // The clips animate a child called Panel, so this object needs one too.
    w->CreateObject("Panel", obj->transform());
    auto* a = obj->AddComponent<Animation>();
    a->clips = {Assets::Load<AnimationClip>("anim_outro"), Assets::Load<AnimationClip>("anim_intro")};
    obj->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("anim_outro"));  // the first clip is the default
    w.Step(30);
    EXPECT_FALSE(a->isPlaying());
    a->setEnabled(false);
    a->setEnabled(true);
    EXPECT_TRUE(a->IsPlaying("anim_outro"));
}

}  // namespace

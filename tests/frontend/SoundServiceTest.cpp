// The sound service and the button sounds: one effect at a time, music restarts, one service for
// the whole run, one click listener per button.
#include "SoundHarness.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "frontend/ButtonSoundScript.h"

namespace soundtest {
namespace {

using SoundService = SoundWorld;

// The recorder keeps a record for each play with its start, stop and way of ending, so a sound cut
// off before it was heard can still be checked.
TEST_F(SoundService, AnEffectCutsOffTheOneStillPlayingSoTwoInAFrameLeaveOnlyTheSecond) {
    ASSERT_TRUE(w->LoadSceneNow("sound_service"));
    SoundManagerScript* s = Service();
    ASSERT_NE(s, nullptr);
    s->PlaySounds(s->ExplosionSound);  // 1.2 s long
    // Six steps make 0.1 s, far short of the 1.2 s clip, so the boom is still playing when the
    // shot comes.
    w.Step(6);
    s->PlaySounds(s->SnipperGunSound);
    s->PlaySounds(s->ButtonSound);  // same frame
    w.Step();
    const auto booms = Played("audio_boom", "Service/Sounds");
    const auto shots = Played("audio_shot", "Service/Sounds");
    const auto clicks = Played("audio_click", "Service/Sounds");
    // Sizes are asserted first because the lines below index the first record.
    ASSERT_EQ(booms.size(), 1u);
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(booms[0]->end, engine::VoiceEnd::Stopped);
    EXPECT_NEAR(booms[0]->stopTime, 0.1, 1e-6);                  // cut off when the shot came
    EXPECT_DOUBLE_EQ(shots[0]->stopTime, shots[0]->startTime);  // never heard
    // The click may still be playing or have run out; what it must not be is Stopped.
    EXPECT_TRUE(clicks[0]->playing() || clicks[0]->end == engine::VoiceEnd::Ended);
}

TEST_F(SoundService, MusicLoopsAndRestartsFromTheBeginningEvenWithTheSameClip) {
    ASSERT_TRUE(w->LoadSceneNow("sound_service"));
    SoundManagerScript* s = Service();
    s->PlayMusic(s->GP_Music);
    // Thirty steps are about half a second, enough to tell a restart from music that simply went
    // on.
    w.Step(30);
    engine::AudioSource* music = s->Music.get();
    EXPECT_TRUE(music->loop);
    EXPECT_GT(music->time(), 0.4f);
    s->PlayMusic(s->GP_Music);
    // Read before any step, so the position is exactly zero.
    EXPECT_FLOAT_EQ(music->time(), 0.0f);
    const auto plays = Played("audio_loop", "Service/Music");
    // The restart adds a second record instead of rewinding the first, which is why the first must
    // no longer be playing.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0]->playing());
    EXPECT_TRUE(plays[1]->playing());
    EXPECT_TRUE(plays[1]->loop);
    s->PlayMusic(s->MissionComplete_Music);  // another clip stops the first for good
    EXPECT_FALSE(Played("audio_loop", "Service/Music")[1]->playing());  // records may have moved
}

TEST_F(SoundService, TheFirstServiceOutlivesSceneLoadsAndALaterOneRemovesItself) {
    ASSERT_TRUE(w->LoadSceneNow("sound_service"));
    SoundManagerScript* first = Service();
    first->PlayMusic(first->GP_Music);
    for (int load = 0; load < 3; ++load) {
        // Each load brings the scene's own service along; the steps give it time to remove itself.
        w->LoadScene("sound_service");
        w.Step(2);
        EXPECT_EQ(Service(), first);
        EXPECT_EQ(w->FindObjectsOfType<SoundManagerScript>().size(), 1u);
    }
    // Music kept playing across the loads.
    const auto plays = Played("audio_loop", "Service/Music");
    // A restart would have added a record, as in the test above, so a single one shows the music
    // was never interrupted.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0]->playing());
}

TEST_F(SoundService, EachButtonKeepsOneListenerHoweverOftenItsPanelIsShown) {
    ASSERT_TRUE(w->LoadSceneNow("sound_service"));
    engine::GameObject* panel = w->Find("Canvas/Panel");
    auto* plain = w->Find("Canvas/Panel/Plain")->GetComponent<engine::Button>();
    auto* custom = w->Find("Canvas/Panel/Custom")->GetComponent<engine::Button>();
    // Showing adds a listener and hiding takes it away; if hiding missed one, the count would grow
    // with each round.
    for (int i = 0; i < 7; ++i) {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    EXPECT_EQ(plain->onClick.listenerCount(), 1u);
    EXPECT_EQ(custom->onClick.listenerCount(), 1u);
    // A clip given while shown changes nothing until the next show, and leaves no listener behind.
    custom->GetComponent<ButtonSoundScript>()->clip = nullptr;
    // The listener was added while the custom clip was set, and hiding has to remove it although
    // that clip is now null.
    panel->SetActive(false);
    EXPECT_EQ(plain->onClick.listenerCount(), 0u);
    EXPECT_EQ(custom->onClick.listenerCount(), 0u);
    panel->SetActive(true);
    w.Step();
    ASSERT_TRUE(engine::UI::Click(w.world(), "Canvas/Panel/Plain"));
    EXPECT_EQ(Played("audio_click", "Service/Buttons").size(), 1u);  // one press, one click
    // The plain click has its own source, so it does not cut off an effect that is playing.
    EXPECT_TRUE(Played("audio_click", "Service/Sounds").empty());
}

// Unlike the plain click, a custom clip shares the effects source, where one sound replaces
// another.
TEST_F(SoundService, AButtonWithItsOwnClipPlaysItOnTheEffectsSourceCuttingOffTheEffect) {
    ASSERT_TRUE(w->LoadSceneNow("sound_service"));
    SoundManagerScript* s = Service();
    s->PlaySounds(s->SnipperGunSound);
    w.Step();
    ASSERT_TRUE(engine::UI::Click(w.world(), "Canvas/Panel/Custom"));
    const auto shots = Played("audio_shot", "Service/Sounds");
    const auto booms = Played("audio_boom", "Service/Sounds");
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_FALSE(shots[0]->playing());
    EXPECT_TRUE(booms[0]->playing());
    // The custom clip replaces the standard click and is not played on top of it.
    EXPECT_TRUE(Played("audio_click", "Service/Buttons").empty());
}

TEST_F(SoundService, RandomPicksRepeatForTheSameSeedAndUseEveryClip) {
    auto picks = [&](uint64_t seed) {
        // Each call builds a fresh world from its seed, so the second run with the same seed
        // starts from the same random state.
        testing_support::TestWorld other({}, seed);
        other->AddService(engine::AudioService::CreateSilent());
        // EXPECT, not ASSERT: a failing ASSERT returns without a value, which does not compile in
        // a lambda that returns a string.
        EXPECT_TRUE(other->LoadSceneNow("sound_service"));
        SoundManagerScript* s = Service();
        std::string out;
        // One letter per pick turns the 40 choices into a string that can be compared whole.
        for (int i = 0; i < 40; ++i) out += s->AnyOf(s->EnemyHitSound)->name == "audio_shot" ? 's' : 'b';
        // An empty list has nothing to pick and gives null.
        EXPECT_EQ(s->AnyOf({}), nullptr);
        return out;
    };
    const std::string a = picks(7);
    EXPECT_EQ(a, picks(7));
    // Both letters must occur, so a pick stuck on one clip fails even though it repeats perfectly.
    EXPECT_NE(a.find('s'), std::string::npos);
    EXPECT_NE(a.find('b'), std::string::npos);
}

}  // namespace
}  // namespace soundtest

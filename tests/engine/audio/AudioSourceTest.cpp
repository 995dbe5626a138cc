/*
 * Drives audio sources in a small scene through test frames and reads the results back from a back
 * end that records plays instead of sounding them. The fixture loads the scene with music already
 * running and an effects source waiting. Tests then act on the sources or the listener, step the
 * world so that the service can carry changes across, and check the records, the event log or the
 * voice count.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"

using namespace engine;

namespace {

class AudioSources : public ::testing::Test {
protected:
    void SetUp() override {
        // Types and service both go in before the load: the scene names its components by type,
        // and the music starts with the scene, so a service added later would miss that first
        // play.
        RegisterAudioTypes();
        service = w->AddService(AudioService::CreateSilent());
        log = service->recorder();
        ASSERT_TRUE(w->LoadSceneNow("audio_sources"));
        music = w->Find("Sound/Music")->GetComponent<AudioSource>();
        effects = w->Find("Sound/Effects")->GetComponent<AudioSource>();
    }

    // The world holds the service and the scene's objects; the pointers below only look into it
    // and are good as long as it lives.
    testing_support::TestWorld w;
    AudioService* service = nullptr;
    SilentAudioBackend* log = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

TEST_F(AudioSources, TheSilentBackEndRecordsPlaysOneShotsStopsAndTheListenerVolume) {
    ASSERT_NE(log, nullptr);
    // playOnAwake: the music started with the scene.
    const PlayRecord* m = log->Last("audio_loop");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->source, "Sound/Music");
    EXPECT_TRUE(m->loop);
    EXPECT_FALSE(m->oneShot);
    EXPECT_FLOAT_EQ(m->volume, 0.5f);
    EXPECT_TRUE(m->playing());
    EXPECT_EQ(log->Count("audio_shot"), 0);  // playOnAwake off

    w.Step(30);
    auto click = Assets::Load<AudioClip>("audio_click");
    effects->PlayOneShot(click, 0.5f);
    // The pointer is kept across the steps below: the back end fills in the end and stop time on
    // the same record.
    const PlayRecord* c = log->Last("audio_click");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->oneShot);
    EXPECT_FLOAT_EQ(c->volume, 0.5f);
    // 30 steps at 60 frames a second put the click at 0.5 s.
    EXPECT_NEAR(c->startTime, 0.5, 1e-4);
    EXPECT_FALSE(effects->isPlaying());  // one-shots do not count
    w.Step(6);                           // 0.1 s: the 0.05 s click is over
    EXPECT_EQ(c->end, VoiceEnd::Ended);
    // The bound lies a little under the clip's 0.05 s, so it does not matter which frame closes
    // the record.
    EXPECT_GT(c->stopTime, c->startTime + 0.04);

    AudioListener::setVolume(0.3f);
    w.Step();
    EXPECT_FLOAT_EQ(log->listenerVolume(), 0.3f);
    ASSERT_FALSE(log->listenerChanges().empty());
    EXPECT_FLOAT_EQ(log->listenerChanges().back().second, 0.3f);
    effects->Play();
    EXPECT_FLOAT_EQ(log->Last("audio_shot")->listenerVolume, 0.3f);

    // Muting changes the gain of the running voice but does not end it; the record is closed by
    // the Stop below.
    music->mute = true;
    w.Step();
    EXPECT_FLOAT_EQ(log->Last("audio_loop")->gain, 0.0f);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    m = log->Last("audio_loop");
    EXPECT_EQ(m->end, VoiceEnd::Stopped);
    EXPECT_NEAR(m->stopTime, w->time().time, 1e-9);
}

TEST_F(AudioSources, TheEventLogKeepsEveryPlayStopAndVolumeChangeAsJsonLines) {
    const auto file = w.dataDir() / "logs" / "sound-events.jsonl";
    // The log is opened after the scene has loaded, so the music's own start is not in it. That
    // leaves four lines: shot plays, shot ends, volume changes, music stops.
    ASSERT_TRUE(log->SetEventLog(file));
    effects->Play();
    w.Step(30);  // the 0.35 s shot ends by itself
    AudioListener::setVolume(0);
    w.Step();
    music->Stop();
    // Read while the log is still in use, so each event must already have been written out to the
    // file.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "play");
    EXPECT_EQ(lines[0]["clip"], "audio_shot");
    EXPECT_EQ(lines[0]["source"], "Sound/Effects");
    EXPECT_EQ(lines[0]["listener"], 1.0);
    EXPECT_EQ(lines[1]["event"], "stop");
    EXPECT_EQ(lines[1]["how"], "ended");
    EXPECT_GT(lines[1]["t"].get<double>(), 0.34);
    EXPECT_EQ(lines[2]["event"], "volume");
    EXPECT_EQ(lines[2]["listener"], 0.0);
    EXPECT_EQ(lines[3]["clip"], "audio_loop");
    EXPECT_EQ(lines[3]["how"], "stopped");
}

TEST_F(AudioSources, ALoopingSourceKeepsPlayingAndAClipEndsAfterItsLengthInRealTime) {
    w->time().timeScale = 0;  // play state follows real time, not game time
    effects->Play();
    EXPECT_TRUE(effects->isPlaying());
    // 0.3 s is short of the shot's 0.35 s; the next 0.1 s takes it to 0.4 s and past the end.
    w.StepSeconds(0.3);
    EXPECT_TRUE(effects->isPlaying());
    w.StepSeconds(0.1);  // the shot is 0.35 s long
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(log->Last("audio_shot")->end, VoiceEnd::Ended);

    w.StepSeconds(3.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_LT(music->time(), 1.0f);  // wrapped round the 1 s loop
    EXPECT_TRUE(log->Last("audio_loop")->playing());
    // Going round the loop is still the same play, so no second record appears.
    EXPECT_EQ(log->Count("audio_loop"), 1);

    // Play restarts; pausing stops the clock; a deactivated source stops.
    music->Play();
    EXPECT_EQ(log->Count("audio_loop"), 2);
    w.StepSeconds(0.25);
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    w.StepSeconds(0.5);
    music->UnPause();
    // 0.25 s played before the pause and the 0.5 s spent paused adds nothing. The tolerance is a
    // little over one frame of 1/60 s.
    EXPECT_NEAR(music->time(), 0.25f, 0.02f);
    music->gameObject()->SetActive(false);
    EXPECT_FALSE(log->Last("audio_loop")->playing());
    music->gameObject()->SetActive(true);  // playOnAwake plays it again
    EXPECT_TRUE(music->isPlaying());
    // The three plays are the scene's start, the explicit Play and the reactivation; UnPause
    // resumed the old voice without adding one.
    EXPECT_EQ(log->Count("audio_loop"), 3);
}

TEST_F(AudioSources, ADestroyedSourceLeavesNoVoiceBehind) {
    effects->Play();
    effects->PlayOneShot(Assets::Load<AudioClip>("audio_click"));
    EXPECT_EQ(service->voiceCount(), 3u);  // music, shot, click
    Destroy(effects->gameObject());
    // The count is taken after a step, when the destroyed object is gone; only the music's voice
    // is left.
    w.Step();
    EXPECT_EQ(service->voiceCount(), 1u);
    EXPECT_FALSE(log->Last("audio_shot")->playing());
    EXPECT_FALSE(log->Last("audio_click")->playing());
}

}  // namespace

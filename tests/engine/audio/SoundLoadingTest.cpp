#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"

using namespace engine;

namespace {

// A content folder of its own: one scene with two sound sources, one naming a good recipe and
// one naming a recipe with a wrongly typed field.
class SoundLoading : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        Log::SetCapture(true);
        Log::ClearCaptured();
        dir = testing_support::MakeTempDir("sound-loading");
        std::filesystem::create_directories(dir / "sounds");
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "sounds" / "good_tick.json")
            << R"({"length": 0.25, "seed": 4, "layers": [{"tone": "sine", "frequency": 880}]})";
        std::ofstream(dir / "sounds" / "bad_tick.json")
            << R"({"length": 0.07, "gain": "loud", "layers": [{"tone": "sine", "frequency": 1800}]})";
        std::ofstream(dir / "scenes" / "sounds_scene.json") << R"({"objects": [
            {"name": "Good", "components": [{"type": "AudioSource", "clip": "good_tick", "playOnAwake": false}]},
            {"name": "Bad", "components": [{"type": "AudioSource", "clip": "bad_tick", "playOnAwake": false}]},
            {"name": "After"}
        ]})";
        config.contentDir = dir;
        config.dataDir = dir / "data";
    }
    void TearDown() override {
        Log::SetCapture(false);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    World::Config config;
};

TEST_F(SoundLoading, ABrokenSoundIsLoggedAndLeftOutAndTheSceneLoadsOn) {
    World w(config);
    w.AddService(std::make_unique<AudioService>(std::make_unique<SilentAudioBackend>()));
    w.LoadScene("sounds_scene");
    w.Frame(1.0f / 60.0f);
    GameObject* good = w.Find("Good");
    GameObject* bad = w.Find("Bad");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    ASSERT_NE(w.Find("After"), nullptr);
    EXPECT_NE(good->GetComponent<AudioSource>()->clip, nullptr);
    EXPECT_EQ(bad->GetComponent<AudioSource>()->clip, nullptr);
    // The message names the scene, the object and field, and the recipe's own broken field.
    EXPECT_TRUE(Log::CapturedContains("field 'AudioSource.clip': cannot load 'bad_tick'"));
    EXPECT_TRUE(Log::CapturedContains("field 'gain'"));
    EXPECT_TRUE(Log::CapturedContains("left out"));
    bad->GetComponent<AudioSource>()->Play();  // a source without its clip stays silent
    w.Frame(1.0f / 60.0f);
}

// Loading a recipe costs no synthesis: the clip knows its length, and its samples are made when
// first wanted (a played voice on a real device, or a read), the same as if made at once.
TEST_F(SoundLoading, ARecipeIsRenderedWhenFirstUsedNotWhenLoaded) {
    World w(config);
    auto clip = Assets::Load<AudioClip>("good_tick");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->made());
    EXPECT_EQ(clip->frames(), 11025u);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-6);
    const std::vector<float>& samples = clip->samples();
    EXPECT_TRUE(clip->made());
    ASSERT_EQ(samples.size(), 11025u);
    EXPECT_GT(clip->Peak(), 0.1f);
    // The same samples as rendering the recipe straight away.
    std::vector<float> direct(11025, 0.0f);
    SoundRecipe::Parse(Assets::ReadJson(dir / "sounds" / "good_tick.json"), "good_tick.json").Render(direct);
    EXPECT_EQ(samples, direct);
}

}  // namespace

namespace {

// A long run keeps a bounded record of what played: the latest voices and listener changes,
// never one entry per sound of every mission (the autoplay bot plays hundreds of missions).
TEST(SilentAudioRecord, ALongRunKeepsTheLatestRecordsOnly) {
    SilentAudioBackend backend;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tick";
    clip->writableSamples().assign(441, 0.5f);
    const size_t plays = 3 * SilentAudioBackend::kMaxRecords + 17;
    for (size_t i = 1; i <= plays; ++i) {
        VoiceStart v;
        v.id = i;
        v.clip = clip;
        v.source = "Sounds/Effects";
        v.gameTime = static_cast<double>(i) * 0.01;
        backend.Start(v);
        backend.Stop(i, VoiceEnd::Ended, v.gameTime + 0.005);
        backend.SetListenerVolume(i % 2 ? 1.0f : 0.5f, v.gameTime);
    }
    EXPECT_LE(backend.records().size(), SilentAudioBackend::kMaxRecords);
    EXPECT_LE(backend.listenerChanges().size(), SilentAudioBackend::kMaxListenerChanges);
    ASSERT_FALSE(backend.records().empty());
    EXPECT_EQ(backend.records().back().voice, plays);  // the newest are the ones kept
    EXPECT_EQ(backend.Last("tick")->voice, plays);
    EXPECT_NEAR(backend.listenerChanges().back().first, static_cast<double>(plays) * 0.01, 1e-9);
}

}  // namespace

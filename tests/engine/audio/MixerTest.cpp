#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Constant(float value, int rate, size_t frames, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->sampleRate = rate;
    c->channels = channels;
    c->writableSamples().assign(frames * channels, value);
    return c;
}

// Output frames (of `total`) with any sound on the left channel.
size_t SoundingFrames(Mixer& m, size_t total, float* level = nullptr) {
    std::vector<float> out(total * 2);
    m.Mix(out.data(), static_cast<int>(total));
    size_t n = 0;
    for (size_t f = 0; f < total; ++f) {
        if (out[2 * f] != 0) ++n;
        if (level && f == 0) *level = out[0];
    }
    return n;
}

TEST(Mixer, ResamplesAppliesGainAndMasterAndEndsOrLoops) {
    Mixer m;
    m.Start(1, Constant(0.5f, 22050, 2205), 0.8f, 1.0f, false);  // 0.1 s at half the output rate
    m.SetMaster(0.5f);
    float level = 0;
    EXPECT_EQ(SoundingFrames(m, 8820, &level), 4410u);  // 0.1 s of output, then silence
    EXPECT_FLOAT_EQ(level, 0.5f * 0.8f * 0.5f);

    m.Start(2, Constant(0.25f, 44100, 441), 1.0f, 2.0f, true);  // a 10 ms loop at double pitch
    m.SetMaster(1);
    EXPECT_EQ(SoundingFrames(m, 4410), 4410u);
    m.SetPaused(2, true);
    EXPECT_EQ(SoundingFrames(m, 100), 0u);
    m.SetPaused(2, false);
    m.Stop(2);
    EXPECT_EQ(SoundingFrames(m, 100), 0u);
    EXPECT_EQ(m.voiceCount(), 0u);

    // Stereo clips keep their sides; the sum is clamped.
    m.Start(3, Constant(0.9f, 44100, 100, 2), 1.0f, 1.0f, false);
    m.Start(4, Constant(0.9f, 44100, 100, 2), 1.0f, 1.0f, false);
    std::vector<float> out(20);
    m.Mix(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
}

TEST(SdlAudio, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
    // A driver that does not exist stands for a machine without a sound device.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string restore = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = SdlAudioBackend::Open();
    if (restore.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->driver(), "dummy");

    VoiceStart v;
    v.id = 1;
    v.clip = Constant(0.1f, 44100, 44100);
    v.loop = true;
    backend->Start(v);
    backend->SetGain(1, 0.5f);
    backend->SetListenerVolume(0.5f, 0);
    // The dummy device pulls from the mixer on its own thread.
    for (int i = 0; i < 200 && backend->framesMixed() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(backend->framesMixed(), 0u);
    backend->Stop(1, VoiceEnd::Stopped, 0);
}

}  // namespace

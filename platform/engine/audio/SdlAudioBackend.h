#pragma once
// The device back end: an SDL2 audio device in float stereo at 44.1 kHz, fed by a Mixer in
// SDL's audio callback. Control calls take the device lock. SDL stays inside this file pair.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default output device; when that fails (no sound device), retries with SDL's
    // dummy driver. Null, with a logged warning, when neither opens.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    const std::string& driver() const { return driver_; }
    // Output frames the device has pulled so far.
    uint64_t framesMixed() const { return framesMixed_.load(); }

    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id, VoiceEnd how, double gameTime) override;
    void SetGain(VoiceId id, float gain) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetPaused(VoiceId id, bool paused) override;
    void SetListenerVolume(float volume, double gameTime) override;

private:
    SdlAudioBackend(uint32_t device, std::string driver) : device_(device), driver_(std::move(driver)) {}
    static void Callback(void* self, uint8_t* stream, int bytes);
    class Lock;

    uint32_t device_;
    std::string driver_;
    Mixer mixer_;
    std::atomic<uint64_t> framesMixed_{0};
};

}  // namespace engine

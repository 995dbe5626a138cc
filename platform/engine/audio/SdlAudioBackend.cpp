#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

#include "engine/core/Log.h"

namespace engine {

// Holds the device lock for a scope, keeping the callback out while the mixer is changed. Copying
// is disabled because a copy would unlock a second time.
class SdlAudioBackend::Lock {
public:
    explicit Lock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    uint32_t device_;
};

namespace {
// With no sound card, the libraries below SDL (ALSA's configuration parser) print a screenful
// straight to stderr while the device is tried. Held here, so that our one warning says it.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        std::fflush(stderr);
        file_ = std::tmpfile();
        if (file_) saved_ = ::dup(2);
        if (saved_ >= 0 && ::dup2(::fileno(file_), 2) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
#endif
    }
    ~QuietStderr() { Release(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    // Gives stderr back; what was printed meanwhile.
    std::string Release() {
        std::string text;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buf[4096];
            size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
        }
        if (file_) std::fclose(file_);
        file_ = nullptr;
#endif
        return text;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// Opens the default device with the audio subsystem already initialised; 0 on failure.
SDL_AudioDeviceID OpenDevice(void* self, SDL_AudioCallback callback) {
    SDL_AudioSpec want{}, have{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    // Counted in sample frames: 1024 at 44100 Hz is about 23 ms of sound per callback.
    want.samples = 1024;
    want.callback = callback;
    want.userdata = self;
    // No changes allowed: SDL converts to whatever the device wants.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    // The callback needs the object before the device exists: build it first, then open.
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend(0, ""));
    auto callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    SDL_AudioDeviceID dev = 0;
    std::string why;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        dev = OpenDevice(b.get(), callback);
        if (!dev) {
            why = std::string("cannot open the sound device (") + SDL_GetError() + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    } else {
        why = std::string("SDL audio did not start (") + SDL_GetError() + ")";
    }
    const std::string noise = quiet.Release();
    if (dev && !noise.empty()) std::fputs(noise.c_str(), stderr);  // a device that works: nothing hidden
    if (!dev) {
        size_t lines = 0;
        for (char c : noise) lines += c == '\n';
        Log::Warning("audio: " + why + "; using the dummy driver" +
                     (lines ? " (" + std::to_string(lines) + " lines of sound-driver messages not shown)" : ""));
        // No sound device: the dummy driver keeps the same mixing path running.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            dev = OpenDevice(b.get(), callback);
            if (!dev) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!dev) {
        Log::Warning(std::string("audio: no audio device could be opened (") + SDL_GetError() + ")");
        return nullptr;
    }
    b->device_ = dev;
    const char* driver = SDL_GetCurrentAudioDriver();
    b->driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(dev, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Zero means Open failed, and the audio subsystem was then already released or had not
    // started.
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes make 1024 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    b->mixer_.Mix(reinterpret_cast<float*>(stream), frames);  // SDL holds the device lock here
    // Atomic because framesMixed reads it without taking the device lock.
    b->framesMixed_ += static_cast<uint64_t>(frames);
}

void SdlAudioBackend::Start(const VoiceStart& v) {
    if (v.clip) v.clip->Make();  // a recipe's first play renders it here, not in the audio thread
    Lock lock(device_);
    mixer_.Start(v.id, v.clip, v.gain, v.pitch, v.loop);
}

// The reason and time do not matter to the mixer. If it has already finished and removed the
// voice, the id matches nothing.
void SdlAudioBackend::Stop(VoiceId id, VoiceEnd, double) {
    Lock lock(device_);
    mixer_.Stop(id);
}

void SdlAudioBackend::SetGain(VoiceId id, float gain) {
    Lock lock(device_);
    mixer_.SetGain(id, gain);
}

void SdlAudioBackend::SetLoop(VoiceId id, bool loop) {
    Lock lock(device_);
    mixer_.SetLoop(id, loop);
}

void SdlAudioBackend::SetPaused(VoiceId id, bool paused) {
    Lock lock(device_);
    mixer_.SetPaused(id, paused);
}

void SdlAudioBackend::SetListenerVolume(float volume, double) {
    Lock lock(device_);
    mixer_.SetMaster(volume);
}

}  // namespace engine

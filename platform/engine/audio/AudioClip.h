#pragma once
// A sound asset: float samples in [-1, 1], mono or stereo interleaved, at its own sample rate.
// Loaded by name from <content>/sounds/NAME.json, which is either a synthesis recipe (see
// SoundRecipe.h) or {"file": "NAME.wav"} naming a 16-bit PCM WAV file beside it. A recipe is
// made into samples when the clip is first played (or its samples first read), not at load: a
// start loads every sound of the game and plays a few.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;  // 1 or 2

    // Frames × channels, interleaved; made first if the clip is still a recipe.
    const std::vector<float>& samples() const {
        Make();
        return samples_;
    }
    std::vector<float>& writableSamples() { return samples_; }  // for clips made by hand
    // A clip of `frames` mono frames that `make` fills (given a buffer of that size, zeroed) on
    // first use. Thread-safe: the first user makes it, others wait.
    void SetMaker(size_t frames, std::function<void(std::vector<float>&)> make);
    void Make() const {
        if (pending_) pending_->Run(samples_);
    }
    bool made() const { return !pending_ || pending_->done; }

    // Known without making the samples.
    size_t frames() const {
        if (pending_) return pending_->frames;
        return channels > 0 ? samples_.size() / static_cast<size_t>(channels) : 0;
    }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
    float Peak() const;  // largest absolute sample

    // The loader registered for sounds/NAME.json. Throws SceneError naming the file and field.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& path, const std::string& name);

private:
    struct Pending {
        size_t frames = 0;
        std::function<void(std::vector<float>&)> make;
        std::once_flag once;
        bool done = false;
        void Run(std::vector<float>& out) {
            std::call_once(once, [&] {
                out.assign(frames, 0.0f);
                make(out);
                make = nullptr;  // the recipe is no longer needed
                done = true;
            });
        }
    };
    mutable std::vector<float> samples_;
    std::shared_ptr<Pending> pending_;
};

}  // namespace engine

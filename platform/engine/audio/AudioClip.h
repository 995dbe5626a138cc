#pragma once
// A sound asset: float samples in [-1, 1], mono or stereo interleaved, at its own sample rate.
// Loaded by name from <content>/sounds/NAME.json, which is either a synthesis recipe (see
// SoundRecipe.h) or {"file": "NAME.wav"} naming a 16-bit PCM WAV file beside it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // frames × channels, interleaved

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
    float Peak() const;  // largest absolute sample

    // The loader registered for sounds/NAME.json. Throws SceneError naming the file and field.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& path, const std::string& name);
};

}  // namespace engine

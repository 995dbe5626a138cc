#pragma once
// Reads RIFF/WAVE files of 16-bit PCM, mono or stereo (also WAVE_FORMAT_EXTENSIBLE holding
// PCM). Every size in the file is checked against the bytes present.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavReader {
public:
    // Throws SceneError naming `file` on anything it cannot read.
    static std::shared_ptr<AudioClip> Parse(const std::vector<uint8_t>& bytes, const std::string& file,
                                            const std::string& name);
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& path, const std::string& name);

    // The largest file it reads; sound effects and music loops are far smaller.
    static constexpr size_t kMaxBytes = 64u << 20;
};

}  // namespace engine

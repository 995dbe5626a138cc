/*
 * Decodes a RIFF/WAVE image held in memory into a clip of float samples. Read loads a whole file
 * and passes it to Parse, which walks the chunks, remembers the format and where the samples lie,
 * and skips other chunks. The sample layout is checked only after the walk, so format and data may
 * come in either order. Failures throw SceneError, and no clip is made before the checks have
 * passed.
 */
#include "engine/audio/WavReader.h"

#include <cstring>
#include <fstream>

#include "engine/scene/SceneError.h"

namespace engine {
namespace {
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // Widened before shifting, because a top byte of 0x80 or more shifted by 24 would overflow a
    // signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

[[noreturn]] void Fail(const std::string& file, const std::string& message) {
    throw SceneError(file, "", "", "WAV: " + message);
}
}  // namespace

std::shared_ptr<AudioClip> WavReader::Parse(const std::vector<uint8_t>& bytes, const std::string& file,
                                            const std::string& name) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        Fail(file, "not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = b + pos;
        size_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        // The loop condition guarantees body <= size, so the subtraction can't wrap, whereas body
        // + chunkSize could where size_t is 32 bits.
        if (chunkSize > size - body) {
            // A truncated data chunk is common (streams written without a final size): read what is there.
            if (std::memcmp(chunk, "data", 4) != 0) Fail(file, "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end");
            chunkSize = size - body;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) Fail(file, "format chunk too short");
            uint16_t format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            bits = U16(b + body + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID fills bytes 24 to 39 of the chunk body.
                if (chunkSize < 40) Fail(file, "extensible format chunk too short");
                format = U16(b + body + 24);  // first two bytes of the sub-format GUID
            }
            if (format != kFormatPcm) Fail(file, "only PCM is read (format " + std::to_string(format) + ")");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A repeated data chunk replaces the earlier one; an empty one is accepted and gives a
            // clip of no frames.
            data = b + body;
            dataSize = chunkSize;
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14 bytes. A missing final pad byte puts pos one past
        // the end, which just ends the loop.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) Fail(file, "no format chunk");
    if (!data) Fail(file, "no data chunk");
    if (bits != 16) Fail(file, "only 16-bit samples are read (" + std::to_string(bits) + "-bit)");
    if (channels != 1 && channels != 2) Fail(file, "only mono and stereo are read (" + std::to_string(channels) + " channels)");
    if (rate < 8000 || rate > 192000) Fail(file, "unsupported sample rate " + std::to_string(rate));

    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = static_cast<int>(rate);
    clip->channels = channels;
    // Bytes that don't fill a whole frame are dropped: 10 bytes of stereo give 2 frames and leave
    // 2 bytes.
    size_t frames = dataSize / (2u * channels);
    clip->writableSamples().resize(frames * channels);
    for (size_t i = 0; i < clip->writableSamples().size(); ++i) {
        // The cast restores the sign, so 0xFFFF becomes -1. Dividing by 32768 maps -32768 to
        // exactly -1 and 32767 to just under 1.
        auto s = static_cast<int16_t>(U16(data + 2 * i));
        clip->writableSamples()[i] = static_cast<float>(s) / 32768.0f;
    }
    return clip;
}

std::shared_ptr<AudioClip> WavReader::Read(const std::filesystem::path& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path.string(), "", "", "cannot open the file");
    in.seekg(0, std::ios::end);
    std::streamoff len = in.tellg();
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (len < 0 || static_cast<uint64_t>(len) > kMaxBytes)
        throw SceneError(path.string(), "", "", "WAV: the file is too large");
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(len));
    if (len > 0) in.read(reinterpret_cast<char*>(bytes.data()), len);
    if (!in) throw SceneError(path.string(), "", "", "cannot read the file");
    return Parse(bytes, path.string(), name);
}

}  // namespace engine

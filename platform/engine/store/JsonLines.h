#pragma once
// An append-only file of JSON lines: the headless runs' SDK, analytics and sound logs.
// Each line goes out whole in one write; a short write (disk full, a file-size limit) is cut back, so
// the file never ends in a broken line, and a torn last line left by a crash is cut off at open.
// Failed writes drop their line and are logged once per run of failures; the game goes on.
// The file is capped: a line that would take it past maxBytes first renames it to <name>.1
// (replacing the one before), so a log never holds much more than twice maxBytes.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// Over-limit writes (ulimit -f) fail with EFBIG instead of killing the process with SIGXFSZ.
void IgnoreFileSizeSignal();

class JsonLinesFile {
public:
    static constexpr std::uint64_t kDefaultMaxBytes = std::uint64_t{8} << 20;

    JsonLinesFile() = default;
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Appends to `file` from now on; false, logged, when it cannot be opened.
    bool Open(const std::filesystem::path& file, std::uint64_t maxBytes = kDefaultMaxBytes);
    bool is_open() const { return fd_ >= 0; }
    void Close();

    // Appends `line` (one JSON text without its newline) and a newline, or nothing.
    void Write(std::string_view line);

private:
    bool OpenFd();
    void Rotate();

    std::filesystem::path path_;
    std::uint64_t maxBytes_ = kDefaultMaxBytes;
    std::uint64_t size_ = 0;
    int fd_ = -1;
    bool failing_ = false;
};

}  // namespace engine

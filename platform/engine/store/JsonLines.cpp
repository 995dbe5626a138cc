/*
 * Appends lines to a log file through a raw descriptor and keeps the file made of whole lines and
 * limited in size. Open and Rotate both go through OpenFd, which checks the file, repairs its tail
 * and sets size_. Write relies on that count to decide when to rotate, and after a failed write it
 * restores the file and reads the size again. A closed file, with fd_ at -1, makes Write do
 * nothing.
 */
#include "engine/store/JsonLines.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

void IgnoreFileSizeSignal() {
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

JsonLinesFile::~JsonLinesFile() { Close(); }

void JsonLinesFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool JsonLinesFile::Open(const fs::path& file, std::uint64_t maxBytes) {
    IgnoreFileSizeSignal();
    Close();
    path_ = file;
    maxBytes_ = std::max<std::uint64_t>(maxBytes, 1);
    failing_ = false;
    std::error_code ec;
    // The error is not checked here: if the folder is missing, the open below fails and is logged.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (!OpenFd()) {
        Log::Error(fmt::format("cannot write the log {}: {}", path_.string(), std::strerror(errno)));
        return false;
    }
    return true;
}

bool JsonLinesFile::OpenFd() {
    // Non-blocking: a named pipe in its place must not stall the game.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) return false;
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        // Set after Close, whose own call may change errno, because the callers print errno.
        errno = EINVAL;
        return false;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    if (size_ == 0) return true;
    // A crash in the middle of a write can leave a torn last line: cut the file after its last newline.
    const int in = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // fd_ is write-only, hence the second descriptor; if the file cannot be read, the tail goes
    // unchecked and the log is still used.
    if (in < 0) return true;
    char buf[4096];
    off_t end = static_cast<off_t>(size_), keep = -1;
    // Reads blocks of up to 4096 bytes backwards until a newline turns up. In a torn file of 10000
    // bytes the first block starts at 5904; a last newline at index 4000 gives keep = 9905, so 95
    // bytes go.
    while (end > 0 && keep < 0) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof buf));
        const ssize_t n = pread(in, buf, static_cast<size_t>(end - start), start);
        if (n <= 0) break;
        if (end == static_cast<off_t>(size_) && buf[n - 1] == '\n') break;  // ends whole
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buf[i] == '\n') {
                keep = start + i + 1;
                break;
            }
        // No newline anywhere: the whole file is one torn line and is emptied.
        if (keep < 0 && start == 0) keep = 0;
        end = start;
    }
    ::close(in);
    if (keep >= 0 && ftruncate(fd_, keep) == 0) {
        Log::Warning(fmt::format("log {}: cut off a torn last line ({} bytes)", path_.string(),
                                 size_ - static_cast<std::uint64_t>(keep)));
        size_ = static_cast<std::uint64_t>(keep);
    }
    return true;
}

void JsonLinesFile::Rotate() {
    Close();
    std::error_code ec;
    fs::rename(path_, path_.string() + ".1", ec);
    if (ec) {
        // Cannot keep the old lines: start over rather than grow without bound.
        fs::resize_file(path_, 0, ec);
    }
    if (!OpenFd())
        Log::Error(fmt::format("cannot write the log {} after rotating it: {}", path_.string(), std::strerror(errno)));
}

void JsonLinesFile::Write(std::string_view line) {
    if (fd_ < 0) return;
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    // The size_ > 0 test lets a line longer than the cap into an empty file instead of rotating
    // for nothing. With maxBytes 100 and size_ 90, 10 bytes still fit and 11 rotate.
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        Rotate();
        if (fd_ < 0) return;
    }
    size_t written = 0;
    int error = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
    }
    if (error == 0) {
        size_ += text.size();
        if (failing_) Log::Info(fmt::format("log {}: writing again", path_.string()));
        failing_ = false;
        return;
    }
    // Take back the part that went out, so the file still ends with a whole line.
    struct stat st {};
    if (written > 0 && fstat(fd_, &st) == 0) {
        const auto end = static_cast<std::uint64_t>(st.st_size);
        // Appended bytes sit at the end: with 1000 bytes before and 40 written, 1040 is cut back
        // to 1000.
        if (ftruncate(fd_, static_cast<off_t>(end >= written ? end - written : 0)) != 0)
            Log::Error(fmt::format("log {}: cannot cut back a partly written line: {}", path_.string(),
                                   std::strerror(errno)));
    }
    // Taken from the file itself, since the cut may have failed and the next rotation check
    // depends on size_.
    if (fstat(fd_, &st) == 0) size_ = static_cast<std::uint64_t>(st.st_size);
    if (!failing_)
        Log::Error(fmt::format("cannot write the log {} ({}); its lines are dropped until it can", path_.string(),
                               std::strerror(error)));
    failing_ = true;
}

}  // namespace engine

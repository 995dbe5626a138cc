/*
 * Answers the game's questions about the device and carries out its link and vibration requests.
 * Queries use a value already held, such as an override or a cached identifier, before turning to
 * the system. The identifier is loaded or generated on first request and then kept both in memory
 * and in the data folder. Links must pass IsOpenableUrl before OpenURL records them and hands them
 * to a replaceable opener, which starts out as SystemOpen.
 */
#include "engine/device/DeviceService.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {

const char* ToString(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached for a value outside the enum, such as one cast from an arbitrary int.
    return "NotReachable";
}

const char* ToString(InstallMode m) {
    switch (m) {
        case InstallMode::Unknown: return "Unknown";
        case InstallMode::Store: return "Store";
        case InstallMode::DeveloperBuild: return "DeveloperBuild";
        case InstallMode::Adhoc: return "Adhoc";
        case InstallMode::Enterprise: return "Enterprise";
        case InstallMode::Editor: return "Editor";
    }
    return "Unknown";
}

DeviceService::DeviceService(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)), opener_(&SystemOpen) {}

// Takes the folder of the store's file, so the identifier sits beside the saved progress.
DeviceService::DeviceService(World& world) : DeviceService(world.store().FilePath().parent_path()) {}

int DeviceService::systemMemorySize() const {
    if (memoryOverride_) return *memoryOverride_;
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key) {
        if (key == "MemTotal:") {
            in >> kb;
            // MemTotal is in kB: 16384000 becomes 16000 MB, rounded down.
            return static_cast<int>(kb / 1024);
        }
        // Skips the value and unit, so the next word read is the following line's key.
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// Tries memory, then the file, then generates. The reference points at the member, so it is good
// for as long as the service lives.
const std::string& DeviceService::deviceUniqueIdentifier() {
    if (!id_.empty()) return id_;
    const std::filesystem::path file = dataDir_ / "device_id";
    // A file that fails this test counts as missing and is replaced by a new identifier.
    auto valid = [](const std::string& s) {
        if (s.size() != 32) return false;
        for (char c : s)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        return true;
    };
    {
        std::ifstream in(file);
        std::string s;
        if (in >> s && valid(s)) return id_ = s;
    }
    std::random_device rd;
    std::ostringstream hex;
    for (int i = 0; i < 4; ++i) {
        char buf[9];
        // Zero padding keeps each 32-bit draw at 8 digits, so four make the 32 that valid()
        // demands. Unpadded, 0x1a2b would give 4 digits and the file would be rejected on the next
        // run.
        std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(rd()));
        hex << buf;
    }
    id_ = hex.str();
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // Write then rename, so a crash never leaves a half-written identifier.
    const std::filesystem::path tmp = dataDir_ / "device_id.tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id_ << '\n';
        if (!out) Log::Error("Device: cannot write '" + tmp.string() + "'; the identifier lasts this run only");
    }
    // The scope above has closed the stream, flushing it, before the file takes its final name.
    std::filesystem::rename(tmp, file, ec);
    if (ec) Log::Error("Device: cannot store '" + file.string() + "': " + ec.message());
    return id_;
}

bool IsOpenableUrl(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string o(s);
        for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return o;
    };
    std::string_view rest;
    if (lower(url.substr(0, 8)) == "https://") rest = url.substr(8);
    else if (lower(url.substr(0, 7)) == "http://") rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;  // no host
    for (char c : url) {
        // The unsigned cast lets UTF-8 bytes from 0x80 up pass; as negative chars they would count
        // as control characters.
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

namespace {
// A refused link may carry anything; keep it on one log line.
std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            // A newline comes out as the four characters \x0a.
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

// True means the link was accepted and recorded, not that a browser showed it.
bool DeviceService::OpenURL(std::string_view url) {
    std::string u(url);
    if (!IsOpenableUrl(url)) {
        Log::Error("OpenURL refused '" + Printable(url) +
                   "': only http and https links with a host and no spaces or control characters are opened");
        return false;
    }
    Log::Info("OpenURL " + u);
    openedUrls_.push_back(u);
    // Calling an empty std::function throws, so a cleared opener is skipped.
    if (opener_) opener_(u);
    return true;
}

void DeviceService::SystemOpen(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // In the browser the link opens in a new tab; the page has no processes to start.
    if (!IsOpenableUrl(url)) return;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) return;  // headless: recorded only
    // Checked again because this function is public and can be called without going through
    // OpenURL.
    if (!IsOpenableUrl(url)) return;
    // The link goes to xdg-open as one argument; no shell sees it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null for its standard streams, so its output stays out of the game's.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string prog = "xdg-open";
    // posix_spawnp wants non-const char pointers, hence the cast; the null entry ends the list.
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns its error number instead of setting errno.
        Log::Error("OpenURL: cannot run xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    // Reaped off the game loop: some xdg-open set-ups wait for the browser.
    std::thread([pid] {
        int status = 0;
        // Collecting the exit status keeps the finished child from lingering as a zombie.
        waitpid(pid, &status, 0);
    }).detach();
#endif
}

void DeviceService::Vibrate() {
    // Counted even when no haptics callback is set.
    ++vibrations_;
    if (haptics_) haptics_();
}

}  // namespace engine

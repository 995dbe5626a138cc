#pragma once
// What the game asks of the device: network reachability, memory, identity, install source,
// opening links and haptics. Values that a phone would report are settable so tests and
// simulator profiles can pose as any device.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };
enum class InstallMode { Unknown = 0, Store = 1, DeveloperBuild = 2, Adhoc = 3, Enterprise = 4, Editor = 5 };

const char* ToString(NetworkReachability r);  // "NotReachable", "ReachableViaCarrierDataNetwork"...
const char* ToString(InstallMode m);          // "Unknown", "Store", "DeveloperBuild"...

class DeviceService : public Service {
public:
    // The identifier file lives in dataDir (the world's data folder: World::store() path's folder).
    explicit DeviceService(std::filesystem::path dataDir);
    // Uses the world's data folder.
    explicit DeviceService(World& world);

    // Reachability: ReachableViaLocalAreaNetwork until set.
    NetworkReachability internetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

    // MB of RAM: from /proc/meminfo (MemTotal) unless overridden; 0 when it cannot be read.
    int systemMemorySize() const;
    void SetSystemMemorySize(std::optional<int> mb) { memoryOverride_ = mb; }

    // Generated once per data folder (32 hex digits) and kept in <dataDir>/device_id.
    const std::string& deviceUniqueIdentifier();

    // Defaults: a development install ("" and DeveloperBuild).
    const std::string& installerName() const { return installerName_; }
    void SetInstallerName(std::string name) { installerName_ = std::move(name); }
    InstallMode installMode() const { return installMode_; }
    void SetInstallMode(InstallMode m) { installMode_ = m; }

    // Opens an http:// or https:// link: logged, recorded in openedUrls(), and handed to the
    // opener (by default, on a desktop with $DISPLAY, xdg-open run directly with the URL as its
    // only argument; never through a shell). Anything else is refused with a logged error.
    bool OpenURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Replaces the system opener (headless runs and tests: a no-op, or a recorder).
    void SetUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }
    // Spawns xdg-open <url> when $DISPLAY is set; the default opener.
    static void SystemOpen(const std::string& url);

    // A soft-impact haptic pulse; counted and, where a device exists, forwarded to `haptics`.
    void Vibrate();
    int vibrationCount() const { return vibrations_; }
    void SetHaptics(std::function<void()> haptics) { haptics_ = std::move(haptics); }

private:
    std::filesystem::path dataDir_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<int> memoryOverride_;
    std::string id_;
    std::string installerName_;
    InstallMode installMode_ = InstallMode::DeveloperBuild;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> opener_;
    std::function<void()> haptics_;
    int vibrations_ = 0;
};

// True for http:// and https:// links with a host (scheme case-insensitive, no spaces or
// control characters).
bool IsOpenableUrl(std::string_view url);

}  // namespace engine

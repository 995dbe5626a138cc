#pragma once
// Command-line options of the game binary.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool dumpStore = false;
    std::string scene;
    std::optional<int> frames;
    std::optional<double> seconds;
    float dt = 1.0f / 60.0f;
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::filesystem::path screenshot;
    std::filesystem::path sdkProfile;
    bool autoplay = false;
    int missions = 1;
    bool quickBot = false;  // the bot turns at once and fires without steadying
    std::filesystem::path script;
    std::string quality;   // --quality: low, medium, high or auto; stored as the player's choice
    bool showFps = false;  // the frame-time readout in the window
    std::filesystem::path record;  // --record: write a replay of the game
    std::filesystem::path replay;  // --replay: play one back
    bool verbose = false;  // print [info] lines too (the default shows warnings, errors and results)
};

}  // namespace app

// The game binary's command line as a new user meets it: mistakes are named and exit 2, runs
// end the way they say they will, a scripted run that cannot do what it says fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "TestWorld.h"

namespace {

struct Result {
    int status = -1;
    std::string output;  // stdout and stderr
};

Result RunSniper(const std::string& args, const std::string& env = "") {
    const std::string command =
        env + " " + std::string(SNIPER_BINARY_DIR) + "/app/sniper " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Quoted(const std::filesystem::path& p) {
    std::string q(1, '\'');
    q += p.string();
    q += '\'';
    return q;
}

}  // namespace

TEST(CommandLine, MistakesNameTheOptionAndExit2) {
    auto dir = testing_support::MakeTempDir("cli-bad");
    auto empty = testing_support::MakeTempDir("cli-empty-content");
    const std::string data = " --data-dir " + Quoted(dir / "data");
    struct Case {
        std::string args, says;
    } cases[] = {
        {"--headless --frames -5", "--frames: expected a number of frames from 1"},
        {"--headless --frames 0", "--frames: expected a number of frames from 1"},
        {"--headless --seconds 0", "--seconds: expected seconds above 0"},
        {"--headless --dt 0", "--dt: expected a frame time in seconds above 0 and at most 1"},
        {"--headless --dt nan", "--dt: expected a frame time in seconds above 0 and at most 1"},
        {"--headless --seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, not '-1'"},
        {"--headless --seed 18446744073709551616", "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"--headless --autoplay --missions 0", "--missions: expected a number of missions from 1"},
        {"--headless --frames 10 --content /nonexistent", "--content /nonexistent: no such folder"},
        {"--headless --frames 10 --content " + Quoted(empty), "not a content folder (it has no scenes/ folder"},
        {"--headless --frames 10 --sdk-profile /nonexistent.json", "--sdk-profile /nonexistent.json: no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = RunSniper(c.args + data);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(empty);
}

TEST(CommandLine, RunsSayHowTheyEndAndPrintNoInfoLinesUnlessVerbose) {
    auto dir = testing_support::MakeTempDir("cli-end");
    const std::string data = " --data-dir " + Quoted(dir / "data");
    // No display: the switch to headless is printed.
    Result r = RunSniper("--frames 30" + data, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no display (DISPLAY and WAYLAND_DISPLAY are not set): running headless"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << r.output;
    // The start button logs an [info] line: hidden by default, shown with --verbose.
    const auto start = dir / "start.json";
    std::ofstream(start) << R"([{"at": 1.0, "click": "MenuCanvas/MainMenu/Panel/StartButton"}])";
    for (bool verbose : {false, true}) {
        r = RunSniper("--headless --scene All_Evns --script " + Quoted(start) + (verbose ? " --verbose" : "") + data);
        EXPECT_EQ(r.output.find("[info] Calling Event") != std::string::npos, verbose) << r.output;
    }
    // No end condition: it says so, and a SIGTERM ends it cleanly.
    r = RunSniper("--headless" + data, "timeout --preserve-status -s TERM 3");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("the run goes on until interrupted"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AHeadlessScriptEndsAfterItsLastActionAndFailsOnAPathThatNeverExisted) {
    auto dir = testing_support::MakeTempDir("cli-script");
    struct Case {
        const char* script;
        int status;
        const char* says;
    } cases[] = {
        {R"([{"at": 1.0, "click": "MenuCanvas/MainMenu/Panel/StartButton"}, {"at": 2.5, "press": "Aim"}])", 0,
         "script: ended after its last action (at 2.50 s): 151 frames"},
        {R"([{"at": 1.0, "click": "MenuCanvas/MainMenu/Panel/StartButon"}])", 4,
         "no object 'MenuCanvas/MainMenu/Panel/StartButon' existed at any time of the run"},
        {R"([{"at": 0.5, "wait": true}, {"at": 1e999, "quit": true}])", 1, "action 2: 'at': the number '1e999'"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto file = dir / ("script" + std::to_string(i++) + ".json");
        std::ofstream(file) << c.script;
        const Result r = RunSniper("--headless --scene All_Evns --script " + Quoted(file) + " --data-dir " +
                             Quoted(dir / ("data" + std::to_string(i))));
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, NoSoundDeviceIsOneLine) {
    // Drawn runs open the sound device; on a machine without one the drivers below SDL print a
    // screenful of their own, which the game folds into its one warning.
    auto dir = testing_support::MakeTempDir("cli-sound");
    const Result r = RunSniper("--screenshot " + Quoted(dir / "shot.png") + " --frames 2 --window 320x240 --data-dir " +
                                   Quoted(dir / "data"),
                               "env -u SDL_AUDIODRIVER -u DISPLAY");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
    size_t audioLines = 0;
    for (size_t at = r.output.find("audio:"); at != std::string::npos; at = r.output.find("audio:", at + 1)) ++audioLines;
    EXPECT_LE(audioLines, 1u) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, SecondsEndAWindowedRun) {
    // SDL's offscreen driver stands in for a display; a run that ignored --seconds would go on
    // until the outer time-out kills it (status 124). The display stack's own allocations (D-Bus,
    // made by SDL's video start-up) are not ours to leak-check.
    auto dir = testing_support::MakeTempDir("cli-window-seconds");
    const Result r = RunSniper("--window 320x240 --seconds 1 --data-dir " + Quoted(dir / "data"),
                               "timeout 120 env DISPLAY=:77 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                               "ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(r.status, 0) << r.output;
    std::filesystem::remove_all(dir);
}

// Same seed, same run: the binary's autoplay output and both SDK logs are byte for byte the same.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "TestWorld.h"

namespace {

// Plays the same number of missions twice with one seed, in two fresh data directories, and
// requires identical results. RunAutoplay runs the binary through a pipe, collects its standard
// output, and reads the two logs once the process has ended. A log that is missing reads as empty,
// so the test checks the first run's logs for content before comparing.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunOutput {
    std::string lines, analytics, sdkEvents;
    int status = -1;
};

RunOutput RunAutoplay(const std::filesystem::path& dataDir, int missions, int seed) {
    // Standard error is dropped, so only standard output takes part in the comparison.
    const std::string command = std::string(SNIPER_BINARY_DIR) + "/app/sniper --headless --autoplay --missions " +
                                std::to_string(missions) + " --seed " + std::to_string(seed) + " --data-dir '" +
                                dataDir.string() + "' 2>/dev/null";
    RunOutput out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.lines.append(buffer.data(), n);
    // This is the raw wait status, not a decoded exit code; 0 still means a normal exit with code
    // 0, and -1 stays if the pipe could not be opened.
    out.status = pclose(pipe);
    out.analytics = ReadFile(dataDir / "analytics.jsonl");
    out.sdkEvents = ReadFile(dataDir / "sdk-events.jsonl");
    return out;
}

}  // namespace

TEST(Replay, TheSameSeedGivesTheSameMissionsAndLogs) {
    auto a = testing_support::MakeTempDir("replay-a");
    auto b = testing_support::MakeTempDir("replay-b");
    RunOutput first = RunAutoplay(a, 3, 7);
    RunOutput second = RunAutoplay(b, 3, 7);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_NE(first.lines.find("mission=3 "), std::string::npos) << first.lines;
    EXPECT_FALSE(first.analytics.empty());
    EXPECT_FALSE(first.sdkEvents.empty());
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_TRUE(first.analytics == second.analytics) << "analytics.jsonl differs between the two runs";
    EXPECT_TRUE(first.sdkEvents == second.sdkEvents) << "sdk-events.jsonl differs between the two runs";
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

// The headless runs' JSON-line logs under a file-size limit (ulimit -f): SIGXFSZ used to kill the
// game at the first write past the limit, and a line cut at the limit stayed in the file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "TestWorld.h"
#include "engine/audio/SilentAudioBackend.h"
#include "sdk/EventLog.h"

namespace {

namespace fs = std::filesystem;

// Every line parses and the file ends with a newline; returns the number of lines, or -1.
long WholeLines(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (!text.empty() && text.back() != '\n') return -1;
    long n = 0;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++n)
        if (!nlohmann::json::accept(text.substr(start, end - start))) return -1;
    return n;
}

// In a child with SIGXFSZ at its default: the SDK log and the sound log write far past a 6 kB limit.
int WriteThePastLimit(const fs::path& dir) {
    std::signal(SIGXFSZ, SIG_DFL);
    sdk::EventLog events(dir);
    engine::SilentAudioBackend sounds;
    if (!sounds.SetEventLog(dir / "sound-events.jsonl")) return 10;
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 6000;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 11;
    for (int i = 0; i < 400; ++i) {
        events.Call(i * 0.25, "admob", "loadInterstitial", {{"adUnit", "ca-app-pub-test"}, {"attempt", i}});
        events.Analytics(i * 0.25, "firebase", "level_start", {{"level", i}});
        engine::VoiceStart v;
        v.id = static_cast<engine::VoiceId>(i + 1);
        v.source = "Player/Gun/Muzzle";
        v.gameTime = i * 0.25;
        sounds.Start(v);
        sounds.Stop(v.id, engine::VoiceEnd::Ended, i * 0.25 + 0.1);
    }
    return 0;
}

TEST(HeadlessLogs, AFileSizeLimitNeitherKillsTheGameNorLeavesABrokenLine) {
    const fs::path dir = testing_support::MakeTempDir("headless-logs");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(WriteThePastLimit(dir));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const char* name : {"sdk-events.jsonl", "analytics.jsonl", "sound-events.jsonl"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(WholeLines(dir / name), 10);
        EXPECT_LE(fs::file_size(dir / name), 6000u);
    }
    fs::remove_all(dir);
}

}  // namespace

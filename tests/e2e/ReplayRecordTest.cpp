// A recorded game replays to the same logs and store; a killed recording replays up to the
// kill; a replay against changed content names the object that left the recorded game.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "LongRun.h"
#include "TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Runs the built sniper binary as a separate process to record a game, replays the recording into
// a second data directory and compares what the two runs left on disk. Sh starts a run and waits
// for it, ReadFile loads its files, and FrameLines counts the frames in a recording so that the
// count can be checked against the one the replay prints. The two tests that kill the game use
// fork and exec instead, because they need its pid while it is still running. Each test works in
// its own temporary directory and removes it on its last line, so a failed ASSERT leaves the files
// behind for inspection.
const std::string kSniper = std::string(SNIPER_BINARY_DIR) + "/app/sniper";

// A file that is missing or cannot be opened gives an empty string, not an error. The polling
// loops rely on this before the recording exists, and it is why the log comparisons also check for
// emptiness.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The status is the exit code, or -1 when the pipe could not be opened or the shell did not exit
// normally.
struct RunResult {
    std::string out;
    int status = -1;
};

// The arguments go through the shell, so paths in them must be wrapped with Quote. Standard error
// is merged into the output, which lets the tests search one string for both results and warnings.
RunResult Sh(const std::string& args) {
    RunResult r;
    FILE* pipe = popen((kSniper + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    // Only after the output has been read to its end: this waits for the process, so its files are
    // complete when Sh returns.
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Single quotes keep spaces and shell characters in a path literal; the path itself must not
// contain a single quote.
std::string Quote(const fs::path& p) {
    std::string q = "'";
    q += p.string();
    q += '\'';
    return q;
}

// Counts only finished frame lines. When getline stops at the end of the text without meeting a
// newline it sets eof, so "f 1\nf 2" counts as 1 and "f 1\nf 2\n" as 2. A frame that was cut off
// in mid-write is therefore left out.
int FrameLines(const std::string& recording) {
    int n = 0;
    std::istringstream s(recording);
    for (std::string line; std::getline(s, line);)
        if (line.rfind("f ", 0) == 0 && !s.eof()) ++n;
    return n;
}

const char* const kLogs[] = {"analytics.jsonl", "sdk-events.jsonl", "sound-events.jsonl"};

}  // namespace

TEST(ReplayRecord, AnAutoplayRecordingReplaysToTheSameLogsAndStoreWithoutTheBot) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const fs::path dir = testing_support::MakeTempDir("replay-record");
    const fs::path recorded = dir / "recorded", replayed = dir / "replayed", file = dir / "game.replay";
    const RunResult rec = Sh("--headless --autoplay --quick-bot --missions 2 --seed 11 --data-dir " + Quote(recorded) +
                       " --record " + Quote(file));
    ASSERT_EQ(rec.status, 0) << rec.out;
    // The trailing space keeps "mission=2" from matching a number such as 20.
    ASSERT_NE(rec.out.find("mission=2 "), std::string::npos) << rec.out;
    const std::string recording = ReadFile(file);
    EXPECT_EQ(recording.rfind("sniper-replay 1\n", 0), 0u);
    EXPECT_NE(recording.find("\nseed 11\n"), std::string::npos);
    EXPECT_NE(recording.find("\nclick "), std::string::npos) << "the bot's taps on widgets are recorded";

    // Started without --autoplay, so the input can come only from the recording, and with a fresh
    // data directory, so nothing is carried over from the recorded run.
    const RunResult play = Sh("--headless --replay " + Quote(file) + " --data-dir " + Quote(replayed));
    EXPECT_EQ(play.status, 0) << play.out;
    EXPECT_EQ(play.out.find("mission="), std::string::npos) << "the bot does not play a replay";
    EXPECT_EQ(play.out.find("diverge"), std::string::npos) << play.out;
    EXPECT_NE(play.out.find("replay: played " + std::to_string(FrameLines(recording)) + " frames"), std::string::npos)
        << play.out;
    for (const char* log : kLogs) {
        const std::string a = ReadFile(recorded / log), b = ReadFile(replayed / log);
        // Two missing logs would compare equal, so the recorded one must have content first.
        EXPECT_FALSE(a.empty()) << log;
        // EXPECT_TRUE on the comparison, rather than EXPECT_EQ, keeps whole logs out of the
        // failure message.
        EXPECT_TRUE(a == b) << log << " differs between the game and its replay";
    }
    EXPECT_EQ(Sh("--dump-store --data-dir " + Quote(recorded)).out, Sh("--dump-store --data-dir " + Quote(replayed)).out);
    fs::remove_all(dir);
}

TEST(ReplayRecord, AGameKilledWhileRecordingReplaysToTheFrameBeforeTheKill) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const unsigned seed = std::random_device{}();
    // The kill point differs from run to run; the seed in the trace lets a failing one be set
    // again by hand.
    SCOPED_TRACE("kill point seed " + std::to_string(seed));
    // The remainder is 0 to 2499, so the kill comes after 200 to 2699 frames; a draw of 2507 gives
    // 207.
    const int killAfter = 200 + static_cast<int>(std::mt19937(seed)() % 2500);  // frames, in the first mission or two
    const fs::path dir = testing_support::MakeTempDir("replay-kill");
    const fs::path killed = dir / "killed", replayed = dir / "replayed", file = dir / "game.replay";
    // Built before the fork, so the child has only to pass on pointers to finished strings.
    const std::string dataDir = killed.string(), record = file.string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(kSniper.c_str(), kSniper.c_str(), "--headless", "--autoplay", "--quick-bot", "--missions", "45", "--seed",
              "5", "--data-dir", dataDir.c_str(), "--record", record.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the child at once, without running the rest of
        // the test or flushing the output buffers it inherited from the parent.
        _exit(127);
    }
    // The recording is flushed per frame: wait for the chosen frame to be on disk, then kill.
    int status = 0;
    bool exited = false;
    while (FrameLines(ReadFile(file)) < killAfter) {
        // WNOHANG makes this a poll. Without it a game that ended early, or that failed to start,
        // would leave the loop waiting for frames that cannot come.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(exited) << "the game ended before frame " << killAfter;
    // SIGKILL cannot be caught, so the game gets no chance to flush or close its files.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Read again once the process is gone: it may have written more frames between the last poll
    // and the kill, so the count can be above killAfter.
    const std::string recording = ReadFile(file);
    const int frames = FrameLines(recording);
    ASSERT_GE(frames, killAfter);
    const RunResult play = Sh("--headless --replay " + Quote(file) + " --data-dir " + Quote(replayed));
    EXPECT_EQ(play.status, 0) << play.out;
    EXPECT_NE(play.out.find("replay: played " + std::to_string(frames) + " frames"), std::string::npos) << play.out;
    // The killed game may have logged part of the frame it died in, or not yet written what it
    // buffered: one log is the start of the other, a frame or so apart.
    for (const char* log : kLogs) {
        const std::string a = ReadFile(killed / log), b = ReadFile(replayed / log);
        EXPECT_FALSE(b.empty()) << log;
        // Only the shared length is compared, since either log may be the longer one.
        const size_t common = std::min(a.size(), b.size());
        EXPECT_EQ(a.compare(0, common, b, 0, common), 0) << log << ": the replay's lines are not the killed game's";
        // Counts the line ends the killed game wrote beyond the replay's log. With 1000 bytes
        // against 900, the last 100 may hold at most 8; if the replay's log is the longer one, the
        // range is empty and the count is 0.
        EXPECT_LE(std::count(a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())), a.end(), '\n'), 8)
            << log << ": the replay stops well short of the kill";
    }
    fs::remove_all(dir);
}

TEST(ReplayRecord, AReplayOnMovedSoldierNamesHimWithinASecond) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const fs::path dir = testing_support::MakeTempDir("replay-diverge");
    const fs::path content = dir / "content", file = dir / "game.replay";
    fs::copy(SNIPER_CONTENT_DIR, content, fs::copy_options::recursive);
    // Soldier 1 of the first level steps two metres to the side.
    const fs::path scene = content / "scenes" / "All_Evns.json";
    std::string text = ReadFile(scene);
    // The closing quote is part of the search, so "Soldier 10" does not match.
    const size_t soldier = text.find("\"name\": \"Soldier 1\"");
    ASSERT_NE(soldier, std::string::npos);
    const size_t x = text.find("\"position\": [", soldier);
    ASSERT_NE(x, std::string::npos);
    // 13 is the length of the text "position": [ with its quotes, so the search starts just after
    // the bracket and finds the first coordinate.
    const size_t value = text.find_first_of("-0123456789", x + 13);
    const size_t end = text.find(',', value);
    // A value of -3.5 becomes -1.5 and is written back as -1.500000.
    const double moved = std::stod(text.substr(value, end - value)) + 2.0;
    text.replace(value, end - value, std::to_string(moved));
    // The temporary stream is closed at the end of this statement, so the edited scene is on disk
    // before the replay loads it.
    std::ofstream(scene, std::ios::binary | std::ios::trunc) << text;

    // Recorded without --content, so the edited copy is seen only by the replay.
    const RunResult rec = Sh("--headless --autoplay --quick-bot --missions 1 --seed 3 --data-dir " + Quote(dir / "a") +
                       " --record " + Quote(file));
    ASSERT_EQ(rec.status, 0) << rec.out;
    const RunResult play = Sh("--headless --replay " + Quote(file) + " --content " + Quote(content) + " --data-dir " +
                        Quote(dir / "b"));
    EXPECT_EQ(play.status, 5) << play.out;
    EXPECT_NE(play.out.find("may diverge"), std::string::npos) << play.out;
    const size_t report = play.out.find("diverges from the recording at frame ");
    ASSERT_NE(report, std::string::npos) << play.out;
    const std::string line = play.out.substr(report, play.out.find('\n', report) - report);
    EXPECT_NE(line.find("/Soldier 1'"), std::string::npos) << line;
    // The checksum is taken every second of game time: the first one after the level appears.
    const std::string recording = ReadFile(file);
    // stol stops at the first character after the digits, so the rest of the line does no harm.
    const long frame = std::stol(line.substr(std::string("diverges from the recording at frame ").size()));
    EXPECT_GT(frame, 0);
    EXPECT_LE(frame, FrameLines(recording));
    fs::remove_all(dir);
}

TEST(ReplayRecord, AFrameOfAReplayIsRenderedToAPicture) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const fs::path dir = testing_support::MakeTempDir("replay-shot");
    const fs::path file = dir / "game.replay", png = dir / "frame.png";
    ASSERT_EQ(Sh("--headless --autoplay --quick-bot --missions 1 --seed 2 --frames 1500 --data-dir " + Quote(dir / "a") +
                 " --record " + Quote(file))
                  .status,
              0);
    const RunResult shot = Sh("--replay " + Quote(file) + " --screenshot " + Quote(png) + " --frames 1500 --data-dir " +
                        Quote(dir / "b"));
    // Up to the picture it is the recorded game (no ad screen left up that the recording had closed).
    EXPECT_EQ(shot.status, 0) << shot.out;
    EXPECT_EQ(shot.out.find("diverge"), std::string::npos) << shot.out;
    for (const char* log : {"analytics.jsonl", "sdk-events.jsonl"})
        EXPECT_TRUE(ReadFile(dir / "a" / log) == ReadFile(dir / "b" / log)) << log << " differs up to the picture";
    const std::string bytes = ReadFile(png);
    // Has to be an ASSERT: substr(1, 3) below throws on an empty string. A PNG file carries the
    // letters PNG in its second to fourth bytes.
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    fs::remove_all(dir);
}

// Short enough for the sanitizer builds: the recorder and the player run under them too.
TEST(ReplayRecord, AShortRecordingReplaysToTheSameLogs) {
    const fs::path dir = testing_support::MakeTempDir("replay-short");
    const fs::path file = dir / "game.replay";
    const RunResult rec = Sh("--headless --autoplay --quick-bot --frames 500 --seed 4 --data-dir " + Quote(dir / "a") +
                             " --record " + Quote(file));
    ASSERT_EQ(rec.status, 0) << rec.out;
    const RunResult play = Sh("--headless --replay " + Quote(file) + " --data-dir " + Quote(dir / "b"));
    EXPECT_EQ(play.status, 0) << play.out;
    EXPECT_NE(play.out.find("replay: played 500 frames"), std::string::npos) << play.out;
    for (const char* log : kLogs) EXPECT_TRUE(ReadFile(dir / "a" / log) == ReadFile(dir / "b" / log)) << log;
    fs::remove_all(dir);
}

TEST(ReplayRecord, ACrashWritesTheRecordingSoFarNextToTheLogs) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();  // the sanitizers take the crash signals themselves
    const fs::path dir = testing_support::MakeTempDir("replay-crash");
    const std::string dataDir = (dir / "data").string(), record = (dir / "game.replay").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(kSniper.c_str(), kSniper.c_str(), "--headless", "--autoplay", "--quick-bot", "--missions", "45",
              "--data-dir", dataDir.c_str(), "--record", record.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    while (FrameLines(ReadFile(record)) < 300) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(pid, SIGSEGV);
    int status = 0;
    waitpid(pid, &status, 0);
    // Writing crash.replay must not turn the crash into a normal exit: the process still has to
    // die from the signal it was sent.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string crash = ReadFile(dir / "data" / "crash.replay");
    ASSERT_FALSE(crash.empty());
    EXPECT_EQ(crash.rfind("sniper-replay 1\n", 0), 0u);
    EXPECT_GE(FrameLines(crash), 300);
    // What the crash wrote is what the recording had (the file may hold a frame more).
    const std::string recorded = ReadFile(record);
    // Either file may be the longer one, so both are cut to the shorter length: 5000 bytes against
    // 4950 compares the first 4950.
    EXPECT_EQ(recorded.compare(0, std::min(recorded.size(), crash.size()), crash, 0, std::min(recorded.size(), crash.size())), 0);
    fs::remove_all(dir);
}

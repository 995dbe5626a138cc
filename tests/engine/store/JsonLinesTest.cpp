// The headless logs of JSON lines: whole lines only, capped, and a full disk or a file-size limit
// never takes the game down.
#include "engine/store/JsonLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StoreTestDir.h"

namespace fs = std::filesystem;
using engine::JsonLinesFile;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every line of the file parses, and the file ends with a newline (or is empty).
bool WholeLines(const fs::path& p, size_t* count = nullptr) {
    const std::string text = ReadBytes(p);
    // A missing final newline means a torn last record. Checking it first also lets the loop stop
    // at the last newline, since nothing can follow it.
    if (!text.empty() && text.back() != '\n') return false;
    size_t n = 0, start = 0;
    // An empty line fails too, because accept refuses an empty string. On failure count is left
    // untouched, so callers start it at 0.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++n)
        if (!nlohmann::json::accept(text.substr(start, end - start))) return false;
    if (count) *count = n;
    return true;
}

// Numbers with the same count of digits give lines of the same length, which lets the cap test
// below reckon in lines.
std::string Line(int i) { return nlohmann::json{{"t", i}, {"event", "play"}, {"clip", "sfx_shot"}}.dump(); }

TEST_F(StoreTest, ATornLastLineIsCutOffWhenTheLogIsOpened) {
    struct Case {
        const char* before;
        const char* after;
    };
    const std::string longTorn = "{\"t\":1}\n" + std::string(10000, 'x');
    for (const Case& c : {Case{"", ""}, Case{"{\"t\":1}\n", "{\"t\":1}\n"}, Case{"{\"t\":1}\n{\"t\":2,\"ev", "{\"t\":1}\n"},
                          Case{"{\"t\":2,\"ev", ""}, Case{longTorn.c_str(), "{\"t\":1}\n"}}) {
        SCOPED_TRACE(c.before);
        const fs::path file = dir_ / "log.jsonl";
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before Open looks at it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
        JsonLinesFile log;
        ASSERT_TRUE(log.Open(file));
        EXPECT_EQ(ReadBytes(file), c.after);
        log.Write("{\"t\":3}");
        // The log is still open here, so a line has to reach the file in Write itself, not at
        // close.
        EXPECT_EQ(ReadBytes(file), std::string(c.after) + "{\"t\":3}\n");
    }
}

TEST_F(StoreTest, ALogPastItsCapStartsAfreshAndKeepsOneOlderFile) {
    const fs::path file = dir_ / "sound-events.jsonl";
    const size_t lineBytes = Line(1000).size() + 1;
    JsonLinesFile log;
    ASSERT_TRUE(log.Open(file, 10 * lineBytes));
    // With ten lines to a file, 1000-1009, 1010-1019 and 1020-1029 each fill one, and 1030-1034
    // stay in the current one. The ".1" file is replaced each time, so it ends with 1020-1029.
    for (int i = 1000; i < 1035; ++i) log.Write(Line(i));
    size_t current = 0, older = 0;
    EXPECT_TRUE(WholeLines(file, &current));
    EXPECT_TRUE(WholeLines(file.string() + ".1", &older));
    EXPECT_LE(fs::file_size(file), 10 * lineBytes);
    EXPECT_EQ(older, 10u);
    EXPECT_EQ(current, 5u);
    EXPECT_EQ(ReadBytes(file).substr(0, lineBytes - 1), Line(1030)) << "the newest lines are in the file itself";
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
}

// Runs in a child under a file-size limit, with SIGXFSZ at its default (which kills the process):
// writes many lines, and returns 0 when it survived with whole lines only.
int WriteUnderFileSizeLimit(const fs::path& file) {
    signal(SIGXFSZ, SIG_DFL);
    JsonLinesFile log;
    if (!log.Open(file)) return 10;
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 4000;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 11;
    // A line takes 41 to 43 bytes with its newline, so 500 need over 21000 and the 4000-byte limit
    // is reached after about 95. That is why the parent expects more than 50.
    for (int i = 0; i < 500; ++i) log.Write(Line(i));
    if (!engine::Log::CapturedContains("its lines are dropped until it can")) return 12;
    return 0;
}

TEST_F(StoreTest, AFileSizeLimitDropsLinesWholeAndNeverKillsTheGame) {
    const fs::path file = dir_ / "sdk-events.jsonl";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // _exit keeps the child from running the test framework's own exit work; its result travels
    // only in the exit code.
    if (pid == 0) _exit(WriteUnderFileSizeLimit(file));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    size_t lines = 0;
    EXPECT_TRUE(WholeLines(file, &lines)) << ReadBytes(file).substr(ReadBytes(file).size() - 60);
    EXPECT_GT(lines, 50u);
    EXPECT_LE(fs::file_size(file), 4000u);
}

TEST_F(StoreTest, ANamedPipeAsTheLogIsRefusedWithoutBlocking) {
    const fs::path file = dir_ / "analytics.jsonl";
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    JsonLinesFile log;
    EXPECT_FALSE(log.Open(file));
    EXPECT_TRUE(engine::Log::CapturedContains("cannot write the log"));
    log.Write(Line(1));  // nothing happens
}

}  // namespace

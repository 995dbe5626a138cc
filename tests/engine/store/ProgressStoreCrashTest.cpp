// The store in a process that dies: killed at any moment, or running out of disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "StoreTestDir.h"
#include "engine/store/ProgressStore.h"

using engine::ProgressStore;

namespace {

constexpr int kSlots = 50;

std::string Slot(int i) { return std::string("k") += std::to_string(i); }

// The game's frame loop reduced to its store traffic. Frame numbers continue from what the store
// holds; each finished frame is reported after its commit. Never returns.
[[noreturn]] void RunFrames(const std::filesystem::path& dir, int reportFd) {
    ProgressStore store(dir);
    for (int frame = store.GetInt("last") + 1;; ++frame) {
        store.SetInt(Slot(frame % kSlots), frame);
        store.SetFloat("half", frame * 0.5f);
        store.SetInt("Cash", store.GetInt("Cash") + 10);
        store.SetInt("last", frame);
        store.Commit();
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
}

// Everything a store with "last" == L must hold: frames commit whole, so each slot holds the newest
// frame <= L that wrote it, and the other keys agree with L.
void ExpectFrameState(const ProgressStore& store, int round) {
    const int last = store.GetInt("last");
    SCOPED_TRACE("round " + std::to_string(round) + ", last frame " + std::to_string(last));
    if (last == 0) {
        EXPECT_TRUE(store.All().empty());
        return;
    }
    EXPECT_EQ(store.GetFloat("half"), last * 0.5f);
    EXPECT_EQ(store.GetInt("Cash"), last * 10);
    for (int j = 0; j < kSlots; ++j) {
        const int newest = last - ((last - j) % kSlots + kSlots) % kSlots;
        EXPECT_EQ(store.GetInt(Slot(j), -1), newest >= 1 ? newest : -1) << Slot(j);
    }
}

TEST_F(StoreTest, KilledAtAnyMomentKeepsEveryCommittedFrame) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int floor = 0;  // every frame up to here was reported done, or seen in the file
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunFrames(dir_, fds[1]);
        }
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself, status " << status;
        int frame = 0;
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) floor = std::max(floor, frame);
        close(fds[0]);

        ProgressStore store(dir_);
        ASSERT_FALSE(store.RecoveredFromBrokenFile()) << "round " << round;
        ASSERT_GE(store.GetInt("last"), floor) << "round " << round << ": a committed frame was lost";
        ExpectFrameState(store, round);
        if (HasFailure()) return;
        floor = store.GetInt("last");
    }
    EXPECT_GT(floor, 200) << "the children hardly ran; the kills tested little";
}

// Runs in a child: fills the file size limit (what a full disk looks like to the store), checks that
// commits fail without losing anything, then lifts the limit. Returns the exit code.
int FillDiskThenRecover(const std::filesystem::path& dir) {
    signal(SIGXFSZ, SIG_IGN);  // over-limit writes fail with EFBIG instead of killing us
    ProgressStore store(dir);
    store.SetInt("before", 1);
    store.Commit();

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    rlimit small = normal;
    small.rlim_cur = 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 10;
    for (int i = 0; i < 2000; ++i) store.SetInt(std::string(200, 'x') + std::to_string(i), i);
    store.Commit();
    store.Commit();
    if (!engine::Log::CapturedContains("could not save 2000 changed keys")) return 11;
    if (store.GetInt(std::string(200, 'x') + "1999") != 1999) return 12;
    // The player is told once, however many commits fail.
    const auto told = store.TakePlayerMessages();
    if (told.size() != 1 || !told[0].starts_with("Progress cannot be saved: ")) return 15;

    if (setrlimit(RLIMIT_FSIZE, &normal) != 0) return 13;
    store.SetInt("after", 2);
    store.Commit();
    if (!engine::Log::CapturedContains("saved again")) return 14;
    if (store.TakePlayerMessages() != std::vector<std::string>{"Progress is saved again."}) return 16;
    return 0;
}

TEST_F(StoreTest, CommitsFailingOnAFullDiskAreRetriedUntilSaved) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(FillDiskThenRecover(dir_));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "failed step in the child";

    ProgressStore store(dir_);
    EXPECT_FALSE(store.RecoveredFromBrokenFile());
    EXPECT_EQ(store.GetInt("before"), 1);
    EXPECT_EQ(store.GetInt("after"), 2);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(store.GetInt(std::string(200, 'x') + std::to_string(i), -1), i) << i;
}

}  // namespace

// Stores that are damaged or odd but still hold the player's progress: what can be read is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoreTestDir.h"
#include "engine/store/ProgressStore.h"

namespace fs = std::filesystem;
using engine::ProgressStore;

namespace {

// Files from this folder are copied into dir_ before use, since a store opened on them directly
// would move or change them.
const fs::path kRegressions = SNIPER_FIXTURES_DIR "/../../fuzz/regressions/store";

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Edits the file behind the store's back. The tests call it while no ProgressStore is open on the
// file, so the next one to open sees the edit from the start.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Automatic indexes are listed in sqlite_master too, so a count of 1 leaves room for the progress
// table alone. If the query cannot be prepared, s stays null, the step does not return a row and
// the result is -1.
int SchemaObjects(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr);
    int n = -1;
    if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// WAL files are left out, so the count is the number of stores moved aside, with or without a WAL.
std::vector<fs::path> BrokenFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("progress.db.broken-") &&
            !e.path().filename().string().ends_with("-wal"))
            found.push_back(e.path());
    return found;
}

// A byte flipped by the fuzzer turned "Init" into "Ynit": the row is out of key order, which
// quick_check does not see. Writes of a key then landed in a second row while reads found the first.
TEST_F(StoreTest, RowsOutOfKeyOrderAreRecoveredIntoAFreshStoreAndTheOldFileIsKept) {
    fs::copy_file(kRegressions / "key-order.db", dir_ / "progress.db");
    const std::string original = ReadBytes(dir_ / "progress.db");
    {
        ProgressStore store(dir_);
        EXPECT_TRUE(store.RecoveredFromBrokenFile());
        EXPECT_EQ(store.RecoveredKeys(), 80);
        EXPECT_EQ(store.GetInt("Level"), 5);
        EXPECT_EQ(store.GetInt("Cash"), 3720);
        EXPECT_EQ(store.GetFloat("Sensitivity"), 0.7f);
        EXPECT_EQ(store.GetInt("$SniperIndexVal_0"), 1);
        const auto broken = BrokenFiles(dir_);
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(ReadBytes(broken[0]), original);
        EXPECT_TRUE(engine::Log::CapturedContains("copied the 80 keys that could be read into a fresh store"));
        // Taking the messages also empties the list, so they are kept in a variable for the checks
        // below.
        const auto messages = store.TakePlayerMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("80 saved values were recovered"), std::string::npos) << messages[0];
        EXPECT_TRUE(store.TakePlayerMessages().empty()) << "each message is given once";
        // Not committed by hand: closing the store at the end of this block has to save it.
        store.SetInt("Level", 6);
    }
    ProgressStore reopened(dir_);
    EXPECT_FALSE(reopened.RecoveredFromBrokenFile());
    EXPECT_EQ(reopened.GetInt("Level"), 6) << "the write reached the row that reads";
    EXPECT_EQ(reopened.GetInt("Cash"), 3720);
    EXPECT_TRUE(reopened.TakePlayerMessages().empty());
}

// The same file after an earlier build wrote to it: "Level" is in two rows, and the one a look-up by
// key finds is the one that was written last.
TEST_F(StoreTest, AKeyInTwoRowsKeepsTheRowItsLastWriteReached) {
    fs::copy_file(kRegressions / "key-order.db", dir_ / "progress.db");
    // The search by key misses the old "Level" row because the rows are out of order, so there is
    // no conflict and a second row is inserted with 9. A recovery that kept the older row would
    // give 5.
    Sql(dir_ / "progress.db",
        "INSERT INTO progress VALUES ('Level', 0, 9) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    ProgressStore store(dir_);
    EXPECT_TRUE(store.RecoveredFromBrokenFile());
    EXPECT_EQ(store.GetInt("Level"), 9);
    EXPECT_EQ(store.GetInt("Cash"), 3720);
}

TEST_F(StoreTest, FuzzedKeyOrderFileKeepsWhatReadsAndSavesAgain) {
    fs::copy_file(kRegressions / "key-order-fuzzed.db", dir_ / "progress.db");
    {
        ProgressStore store(dir_);
        EXPECT_TRUE(store.RecoveredFromBrokenFile());
        // How many keys survive in this file is left open; the test only asks that some do and
        // that the store saves again.
        EXPECT_GT(store.RecoveredKeys(), 0);
        store.SetFloat("Sensitivity", 0.45f);
    }
    ProgressStore reopened(dir_);
    EXPECT_FALSE(reopened.RecoveredFromBrokenFile());
    EXPECT_EQ(reopened.GetFloat("Sensitivity"), 0.45f);
}

// Indexes, triggers and views hold no progress: they are dropped with a warning, and the store is
// read in place.
TEST_F(StoreTest, ExtraIndexesTriggersAndViewsAreDroppedAndTheStoreIsKept) {
    struct Case {
        const char* name;
        const char* sql;  // empty: the fuzzer's file with an index on the values
        std::vector<const char*> dropped;
    };
    // The name "a""b" is SQL quoting for a"b, which is how the log must show it. A drop that did
    // not double the quote again would fail on it.
    const Case cases[] = {
        {"found by fuzzing", "", {"index \"ix\""}},
        {"trigger that empties the table",
         "CREATE TRIGGER wipe AFTER UPDATE ON progress BEGIN DELETE FROM progress; END",
         {"trigger \"wipe\""}},
        {"view", "CREATE VIEW levels AS SELECT * FROM progress WHERE key = 'Level'", {"view \"levels\""}},
        {"one of each with an odd name",
         "CREATE INDEX \"a\"\"b\" ON progress(is_float); CREATE VIEW v AS SELECT 1;"
         " CREATE TRIGGER t BEFORE INSERT ON progress BEGIN SELECT RAISE(ABORT, 'no'); END",
         {"index \"a\"b\"", "view \"v\"", "trigger \"t\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder and an empty log, or a file or warning from the case
        // before could decide the result.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Log::ClearCaptured();
        fs::copy_file(kRegressions / "extra-index.db", dir_ / "progress.db");
        // With no SQL of its own, a case keeps the index ix that the file came with. The others
        // drop it first, so that only their own objects are there to be found.
        if (*c.sql) {
            Sql(dir_ / "progress.db", "DROP INDEX ix");
            Sql(dir_ / "progress.db", c.sql);
        }
        {
            ProgressStore store(dir_);
            EXPECT_FALSE(store.RecoveredFromBrokenFile());
            EXPECT_TRUE(BrokenFiles(dir_).empty());
            EXPECT_EQ(store.GetInt("Level"), 5);
            EXPECT_EQ(store.All().size(), 80u);
            // Each object must be named in a warning with its kind, so the log tells what was
            // removed from the player's file.
            for (const char* object : c.dropped)
                EXPECT_TRUE(engine::Log::CapturedContains(std::string("dropping the ") + object)) << object;
            // Updating "Level" would set off the trigger that empties the table, and inserting
            // "NewKey" the one that aborts. Both writes last only if the triggers went before the
            // first save.
            store.SetInt("Level", 6);
            store.SetInt("NewKey", 1);
        }
        // Counted after the store has closed, to show that the objects are gone from the file
        // itself and not just passed over while reading.
        EXPECT_EQ(SchemaObjects(dir_ / "progress.db"), 1);
        ProgressStore reopened(dir_);
        EXPECT_EQ(reopened.GetInt("Level"), 6);
        EXPECT_EQ(reopened.GetInt("NewKey"), 1);
        // The 80 keys of the file plus "NewKey".
        EXPECT_EQ(reopened.All().size(), 81u);
    }
}

// A float holding a whole number is that number; any other wrong type reads the default with a
// warning, once per key.
TEST_F(StoreTest, WholeFloatsReadAsIntegersAndOtherWrongTypesWarn) {
    { ProgressStore store(dir_); store.SetInt("Cash", 5); }
    // 3e9 is above the largest int, 2147483647, while -2147483648.0 is exactly the smallest and
    // still fits. 5.5 has a fraction, so it has no integer to stand for.
    Sql(dir_ / "progress.db",
        "INSERT INTO progress VALUES ('Level', 1, 5.0), ('negzero', 1, -0.0), ('half', 1, 5.5),"
        " ('big', 1, 3e9), ('lowest', 1, -2147483648.0), ('realint', 0, 6.0), ('Sensitivity', 0, 1)");
    ProgressStore store(dir_);
    EXPECT_FALSE(store.RecoveredFromBrokenFile());
    struct Case {
        const char* key;
        int expected;
        bool warns;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    for (const Case& c : {Case{"Level", 5, false}, Case{"negzero", 0, false}, Case{"lowest", -2147483647 - 1, false},
                          Case{"realint", 6, false}, Case{"half", -1, true}, Case{"big", -1, true}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.expected);
        // Compares with c.warns in both directions, so a warning for a key that reads well fails
        // the test too.
        EXPECT_EQ(engine::Log::CapturedContains(std::string("key \"") + c.key + "\" holds the float"), c.warns);
    }
    EXPECT_EQ(store.GetFloat("Level"), 5.0f) << "still a float key";
    // The leniency does not go the other way: a row marked as an integer gives the default when
    // read as a float, even though 1 would fit one.
    EXPECT_EQ(store.GetFloat("Sensitivity", 0.45f), 0.45f);
    EXPECT_TRUE(engine::Log::CapturedContains("key \"Sensitivity\" holds the integer 1, not a float"));
    // The loop above already caused the warning for "half", so the log is cleared to show that a
    // second read adds none.
    engine::Log::ClearCaptured();
    EXPECT_EQ(store.GetInt("half", -1), -1);
    EXPECT_FALSE(engine::Log::CapturedContains("holds the float")) << "warned once per key";
}

// A named pipe as the store blocked the start; a folder in its place is no store either.
TEST_F(StoreTest, AStoreThatIsNotARegularFileIsMovedAsideWithoutBlocking) {
    // Each make gets the path of progress.db and puts something there, or beside it, that is not a
    // regular file.
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"named pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"named pipe as its WAL",
         [](const fs::path& f) {
             { ProgressStore store(f.parent_path()); store.SetInt("Level", 3); }
             // The store in the line above is closed by now and its WAL gone. mkfifo fails on a
             // name that exists, so the order matters.
             ASSERT_EQ(mkfifo((f.string() + "-wal").c_str(), 0644), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Log::ClearCaptured();
        c.make(dir_ / "progress.db");
        {
            ProgressStore store(dir_);
            EXPECT_TRUE(store.RecoveredFromBrokenFile());
            EXPECT_TRUE(engine::Log::CapturedContains("is not a regular file"));
            // One in the WAL case as well: the main file is moved aside even though only the thing
            // beside it is odd.
            EXPECT_EQ(BrokenFiles(dir_).size(), 1u);
            store.SetInt("Init", 1);
        }
        EXPECT_TRUE(fs::is_regular_file(dir_ / "progress.db"));
        EXPECT_EQ(ProgressStore(dir_).GetInt("Init"), 1);
    }
}

// A second game on the same data folder would overwrite the first one's progress with its own.
TEST_F(StoreTest, AnotherProcessOnTheDataFolderIsRefusedAndNamed) {
    // ready carries one byte from the child once it holds the store, and release keeps the child
    // waiting until the parent has tried to open it. Without both, the two processes might not
    // overlap.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        // If the child kept its own copy of this write end, its read on release would not see the
        // end of the pipe, and it would wait forever.
        close(release[1]);
        {
            // The inner block makes the store's destructor run before _exit, which skips
            // destructors.
            ProgressStore store(dir_);
            store.SetInt("Cash", 100);
            store.Commit();
            char c = 1;
            if (write(ready[1], &c, 1) != 1) _exit(2);
            // The parent sends nothing and just closes its end, so read returns 0 here; only a
            // negative result is an error.
            if (read(release[0], &c, 1) < 0) _exit(3);
        }
        _exit(0);
    }
    // With the parent's copy closed, a child that dies early makes the read below return 0 instead
    // of blocking.
    close(ready[1]);
    close(release[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    try {
        ProgressStore second(dir_);
        ADD_FAILURE() << "a second process opened the store";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // The number must be the child's, since that is the process holding the store.
        EXPECT_NE(what.find("in use by another running game (process " + std::to_string(pid) + ")"),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find(dir_.string()), std::string::npos) << what;
    }
    // Closing the pipe lets the child go on, close its store and exit, which waitpid then
    // confirms.
    close(release[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    close(ready[0]);

    ProgressStore store(dir_);  // free once that game has ended
    EXPECT_EQ(store.GetInt("Cash"), 100);
    // The store above is still open, so the refusal applies between processes and not between two
    // stores in one.
    ProgressStore sameProcess(dir_);  // one process may open it again (a tool, a test)
    EXPECT_EQ(sameProcess.GetInt("Cash"), 100);
}

// Saves that keep failing are told to the player once, with the reason, and again when they work.
TEST_F(StoreTest, FailingSavesAreToldOnceWithTheReasonAndTheirEndToo) {
    ProgressStore store(dir_);
    store.SetInt("a", 1);
    store.Commit();
    EXPECT_TRUE(store.TakePlayerMessages().empty());
    EXPECT_FALSE(store.SavesFailing());

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &locker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without a write. SQLite locks between
    // connections even within one process, so each commit of the store meets a busy file.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::string> told;
    for (int frame = 0; frame < 130; ++frame) {  // past a reopening of the connection
        store.SetInt("a", frame);
        store.Commit();
        // Messages are taken in each frame, so one repeated by a later failure would show up as a
        // second entry.
        for (auto& m : store.TakePlayerMessages()) told.push_back(m);
    }
    EXPECT_TRUE(store.SavesFailing());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Progress cannot be saved: another program is using the save file. The game keeps trying.");

    // Nothing was written in this transaction; rolling it back just gives up the lock.
    ASSERT_EQ(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(locker);
    store.SetInt("b", 2);
    store.Commit();
    EXPECT_FALSE(store.SavesFailing());
    EXPECT_EQ(store.TakePlayerMessages(), std::vector<std::string>{"Progress is saved again."});
    ProgressStore other(dir_);
    // "a" was last set to 129 in the final locked frame and not touched again. It was kept in
    // memory through the failed commits and saved together with "b".
    EXPECT_EQ(other.GetInt("a"), 129);
    EXPECT_EQ(other.GetInt("b"), 2);
}

}  // namespace

/*
 * Spoils a progress.db in many ways, opens a ProgressStore on it and checks what comes back.
 * Helpers write a real store, close it so that its pages are in the main file, and then damage it
 * with raw bytes, a resize or SQL sent straight to SQLite. The damaged files run through one
 * parameterized test, which expects the file moved aside unchanged, no altered values and a
 * working store in its place. Separate tests cover files that must load in place, a WAL beside a
 * damaged file, and broken-file names that are already taken.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "StoreTestDir.h"
#include "engine/store/ProgressStore.h"

namespace fs = std::filesystem;
using engine::ProgressStore;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The generator's output is fixed by the C++ standard for a given seed, so a case damages the file
// with the same bytes in each run.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// A real store with enough keys to span several pages, closed cleanly (WAL folded back in).
void WriteRealStore(const fs::path& dir) {
    // There is no Commit here: the values are saved when the store is destroyed at the end of the
    // function. Callers may touch the file only after that.
    ProgressStore store(dir);
    for (int i = 0; i < 3000; ++i) store.SetInt("$SniperIndexVal_" + std::to_string(i), i);
    store.SetFloat("Sensitivity", 0.45f);
}

void Truncate(const fs::path& dir, uintmax_t size) {
    WriteRealStore(dir);
    // Pages still in a WAL could stand in for the ones cut off, so the file must be complete on
    // its own before it is shortened. The size check below makes sure that a cut to 4096 or 60
    // bytes really loses data.
    ASSERT_FALSE(fs::exists(dir / "progress.db-wal"));
    ASSERT_GT(fs::file_size(dir / "progress.db"), 4 * size_t{4096});
    fs::resize_file(dir / "progress.db", size);
}

void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // err stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(err);
    // Closing the last connection also folds the WAL into the main file, so the edit is in
    // progress.db itself when the store opens it.
    sqlite3_close(db);
}

// What a broken file gives back is what WriteRealStore wrote there, never a changed value.
void ExpectOnlyWrittenValues(const ProgressStore& store, int sniper0 = 0) {
    // Missing keys are accepted, so an empty store passes; only a key or value that was not
    // written fails. sniper0 is the value expected for index 0, which the WAL test changes to 100.
    for (const auto& e : store.All()) {
        SCOPED_TRACE(e.key);
        if (e.key == "Sensitivity") {
            EXPECT_TRUE(e.isFloat && e.floatValue == 0.45f);
            continue;
        }
        ASSERT_TRUE(e.key.starts_with("$SniperIndexVal_") && !e.isFloat);
        // The prefix is 16 characters long, so "$SniperIndexVal_42" leaves "42", and the value
        // must be 42 too.
        const int i = std::stoi(e.key.substr(16));
        EXPECT_EQ(e.intValue, i == 0 ? sniper0 : i);
    }
}

std::vector<fs::path> BrokenFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    // A WAL moved aside matches this prefix as well, so a broken store with its WAL gives two
    // entries.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("progress.db.broken-")) found.push_back(e.path());
    // Directory order is unspecified. Sorting puts the oldest stamp first and a broken file right
    // before its own "-wal", since the shorter of two names with the same start sorts first.
    std::sort(found.begin(), found.end());
    return found;
}

// One way to end up with an unusable progress.db. The name becomes part of the test's name, so it
// may hold only characters that GoogleTest allows there.
struct BrokenCase {
    const char* name;
    std::function<void(const fs::path& dir)> make;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenFileTest : public StoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideAndAFreshStoreWorks) {
    GetParam().make(dir_);
    const fs::path file = dir_ / "progress.db";
    // Taken before the store opens, because opening moves the file away and puts a fresh one at
    // the same path.
    const std::string original = ReadBytes(file);
    {
        ProgressStore store(dir_);
        EXPECT_TRUE(store.RecoveredFromBrokenFile());
        // The fresh store may hold nothing beyond what was recovered, which can be zero keys.
        EXPECT_EQ(static_cast<int>(store.All().size()), store.RecoveredKeys());
        ExpectOnlyWrittenValues(store);
        // None of the cases writes "Init", so it reads the default 0 here; setting it below shows
        // that the new store takes writes.
        EXPECT_EQ(store.GetInt("Init"), 0);

        const auto broken = BrokenFiles(dir_);
        ASSERT_EQ(broken.size(), 1u);
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const std::string name = broken[0].filename().string();
        // The name ends in seconds since the epoch. stol stops at the first character that is not
        // a digit, and the 5 seconds below leave room for a slow run.
        const long stamp = std::stol(name.substr(std::string("progress.db.broken-").size()));
        EXPECT_LE(std::abs(stamp - seconds), 5) << name;
        EXPECT_EQ(ReadBytes(broken[0]), original) << "the broken file is kept as it was";

        bool logged = false;
        // Both paths must stand in the same error line, so that whoever reads the log can tell
        // which file went where.
        for (const auto& line : engine::Log::Captured())
            logged |= line.level == engine::LogLevel::Error && line.text.find(file.string()) != std::string::npos &&
                      line.text.find(broken[0].string()) != std::string::npos;
        EXPECT_TRUE(logged) << "an error names both paths";

        store.SetInt("Init", 1);
        store.SetFloat("Sensitivity", 0.45f);
        store.Commit();
    }
    // The first store is closed by now. A second open must find a healthy file, so the count of
    // broken files stays at one.
    ProgressStore reopened(dir_);
    EXPECT_FALSE(reopened.RecoveredFromBrokenFile());
    EXPECT_EQ(reopened.GetInt("Init"), 1);
    EXPECT_EQ(reopened.GetFloat("Sensitivity"), 0.45f);
    EXPECT_EQ(BrokenFiles(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Store, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"RandomBytes", [](const fs::path& d) { WriteBytes(d / "progress.db", RandomBytes(8192, 1)); }},
        BrokenCase{"SqliteHeaderThenGarbage",
                   [](const fs::path& d) {
                       // The explicit length 16 keeps the zero byte that ends SQLite's header
                       // string; built from the literal alone, the string would stop after 15
                       // bytes.
                       WriteBytes(d / "progress.db", std::string("SQLite format 3\0", 16) + RandomBytes(3 * 4096, 2));
                   }},
        BrokenCase{"TruncatedToHalf",
                   [](const fs::path& d) {
                       WriteRealStore(d);
                       fs::resize_file(d / "progress.db", fs::file_size(d / "progress.db") / 2);
                   }},
        BrokenCase{"TruncatedToFirstPage", [](const fs::path& d) { Truncate(d, 4096); }},
        BrokenCase{"TruncatedInsideHeader", [](const fs::path& d) { Truncate(d, 60); }},
        BrokenCase{"PageOverwritten",
                   [](const fs::path& d) {
                       WriteRealStore(d);
                       // Opening for both reading and writing keeps the existing content; a stream
                       // opened for output alone would empty the file.
                       std::fstream f(d / "progress.db", std::ios::in | std::ios::out | std::ios::binary);
                       // Offset 3 * 4096 + 200 is 12488, inside the fourth 4096-byte page. The
                       // 1000 junk bytes end at 13488, before the page ends at 16384, so the
                       // header and the other pages stay intact.
                       f.seekp(3 * 4096 + 200);
                       const std::string junk = RandomBytes(1000, 3);
                       f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                   }},
        BrokenCase{"ForeignDatabase",
                   [](const fs::path& d) {
                       // A sound SQLite database, but with no progress table at all.
                       Sql(d / "progress.db",
                           "CREATE TABLE scores (name TEXT, points INTEGER); "
                           "INSERT INTO scores VALUES ('a', 1)");
                   }},
        BrokenCase{"ProgressTableOfAnotherShape",
                   [](const fs::path& d) {
                       WriteRealStore(d);
                       Sql(d / "progress.db", "DROP TABLE progress; CREATE TABLE progress (key TEXT, v INTEGER)");
                   }},
        // Right column names, wrong shape: the upsert would fail on every commit.
        BrokenCase{"ProgressIsAView",
                   [](const fs::path& d) {
                       WriteRealStore(d);
                       // Reading through the view still works, since it passes on the renamed
                       // table's rows, but SQLite refuses an insert into a view.
                       Sql(d / "progress.db",
                           "ALTER TABLE progress RENAME TO old; CREATE VIEW progress AS SELECT * FROM old");
                   }},
        BrokenCase{"ProgressWithoutKey",
                   [](const fs::path& d) {
                       WriteRealStore(d);
                       // The column names are right, but ON CONFLICT (key) needs a unique or
                       // primary key on that column, and SQLite rejects the statement without one.
                       Sql(d / "progress.db",
                           "DROP TABLE progress; CREATE TABLE progress (key TEXT, is_float INTEGER, value)");
                   }},
        // Found by fuzzing: a header asking for a newer format, which opens but never saves.
        BrokenCase{"NewerWriteFormat",
                   [](const fs::path& d) {
                       WriteRealStore(d);
                       std::fstream f(d / "progress.db", std::ios::in | std::ios::out | std::ios::binary);
                       // Byte 18 of a SQLite header is the version needed for writing and byte 19
                       // the one for reading. Only the first is raised, past the highest known
                       // value 2, so the file can be read but not written.
                       f.seekp(18);
                       f.put(3);
                   }},
        BrokenCase{"UnsupportedFileFormat",
                   [](const fs::path& d) {
                       fs::copy_file(SNIPER_FIXTURES_DIR "/../../fuzz/regressions/store/unsupported-file-format.db",
                                     d / "progress.db");
                   }},
        // Found by fuzzing: SQLite runs out of memory reading their schemas, at every start.
        BrokenCase{"OutOfMemoryA",
                   [](const fs::path& d) {
                       fs::copy_file(SNIPER_FIXTURES_DIR "/../../fuzz/regressions/store/out-of-memory-a.db",
                                     d / "progress.db");
                   }},
        BrokenCase{"OutOfMemoryB",
                   [](const fs::path& d) {
                       fs::copy_file(SNIPER_FIXTURES_DIR "/../../fuzz/regressions/store/out-of-memory-b.db",
                                     d / "progress.db");
                   }},
        BrokenCase{"ExtraTable",
                   [](const fs::path& d) {
                       WriteRealStore(d);
                       // A table could hold someone's data, so this counts as a broken store,
                       // unlike extra indexes, triggers and views, which are dropped in place.
                       Sql(d / "progress.db", "CREATE TABLE other (x)");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A store edited by hand can hold values the game's types cannot: those keys read as missing, with a
// warning, and the rest of the file still loads.
TEST_F(StoreTest, HandEditedValuesThatDoNotFitReadAsMissing) {
    { ProgressStore store(dir_); store.SetInt("Cash", 5); }
    // 4294967296 is 2^32, which cut to 32 bits would read as 0, and 1e300 is far beyond the range
    // of a float. 'whole' is an integer in a float row, which a float can hold exactly.
    Sql(dir_ / "progress.db",
        "INSERT INTO progress VALUES ('big', 0, 4294967296), ('text', 0, 'abc'), ('real', 0, 1.5),"
        " ('huge', 1, 1e300), ('word', 1, 'x'), ('whole', 1, 3)");
    ProgressStore store(dir_);
    EXPECT_FALSE(store.RecoveredFromBrokenFile());
    EXPECT_EQ(store.GetInt("Cash"), 5);
    EXPECT_EQ(store.GetFloat("whole"), 3.0f) << "an integral number is a fine float";
    for (const char* key : {"big", "text", "real"}) {
        // The default -7 appears nowhere in the file, so getting it back shows that the key read
        // as missing.
        EXPECT_EQ(store.GetInt(key, -7), -7) << key;
        EXPECT_TRUE(engine::Log::CapturedContains(std::string("ignoring key \"") + key + "\"")) << key;
    }
    for (const char* key : {"huge", "word"}) {
        EXPECT_EQ(store.GetFloat(key, -7.0f), -7.0f) << key;
        EXPECT_TRUE(engine::Log::CapturedContains(std::string("ignoring key \"") + key + "\"")) << key;
    }
    // Only "Cash" and "whole" are left; the five ignored keys are not listed either.
    EXPECT_EQ(store.All().size(), 2u);
}

TEST_F(StoreTest, EmptyFileIsAFreshStoreNotABrokenOne) {
    WriteBytes(dir_ / "progress.db", "");
    ProgressStore store(dir_);
    EXPECT_FALSE(store.RecoveredFromBrokenFile());
    EXPECT_TRUE(BrokenFiles(dir_).empty());
    store.SetInt("Init", 1);
    store.Commit();
    // The first store is still open, so this second one can see the value only because Commit
    // wrote it to disk.
    EXPECT_EQ(ProgressStore(dir_).GetInt("Init"), 1);
}

// A WAL left beside a broken file belongs to it: replayed into the fresh store it would bring back
// pages of the old one. Here the game crashed with a commit still in the WAL, and the main file
// was damaged afterwards.
TEST_F(StoreTest, JournalBesideABrokenFileMovesWithIt) {
    const fs::path liveDir = dir_ / "live";
    WriteRealStore(liveDir);
    {
        ProgressStore live(liveDir);
        live.SetInt("$SniperIndexVal_0", 100);
        live.Commit();
        ASSERT_TRUE(fs::exists(liveDir / "progress.db-wal"));
        // Copied while the live store is open: closing it would fold the WAL into the main file
        // and leave nothing to test.
        for (const char* name : {"progress.db", "progress.db-wal"}) fs::copy_file(liveDir / name, dir_ / name);
    }
    const std::string wal = ReadBytes(dir_ / "progress.db-wal");
    std::string damaged;
    {
        std::fstream f(dir_ / "progress.db", std::ios::in | std::ios::out | std::ios::binary);
        // The same damage as in PageOverwritten, done to the copy only and with the WAL left as it
        // was.
        f.seekp(3 * 4096 + 200);
        const std::string junk = RandomBytes(1000, 3);
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    damaged = ReadBytes(dir_ / "progress.db");

    ProgressStore store(dir_);
    EXPECT_TRUE(store.RecoveredFromBrokenFile());
    // Index 0 may come back only as 100, the value committed to the WAL. A 0 would be the older
    // one from the main file.
    ExpectOnlyWrittenValues(store, 100);
    const auto broken = BrokenFiles(dir_);
    ASSERT_EQ(broken.size(), 2u);  // the file and its WAL, under the same name
    EXPECT_EQ(broken[1].string(), broken[0].string() + "-wal");
    EXPECT_EQ(ReadBytes(broken[0]), damaged) << "the WAL was not folded into the broken file";
    EXPECT_EQ(ReadBytes(broken[1]), wal);
    store.SetInt("Level", 4);
    store.Commit();
    EXPECT_EQ(ProgressStore(dir_).GetInt("Level"), 4);
}

TEST_F(StoreTest, EarlierBrokenFilesAreNeverOverwritten) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<fs::path> earlier;
    // Takes the names for the seconds from now - 1 to now + 3, five files, so the name for the
    // current second is already in use when the store needs it.
    for (auto s = now - 1; s <= now + 3; ++s) {
        earlier.push_back(dir_ / ("progress.db.broken-" + std::to_string(s)));
        WriteBytes(earlier.back(), "earlier " + std::to_string(s));
    }
    for (int round = 0; round < 2; ++round) {
        // The two rounds can fall within the same second, so the second one must also keep clear
        // of the name the first has just used.
        WriteBytes(dir_ / "progress.db", RandomBytes(4096, 10 + round));
        ProgressStore store(dir_);
        EXPECT_TRUE(store.RecoveredFromBrokenFile());
    }
    EXPECT_EQ(BrokenFiles(dir_).size(), earlier.size() + 2);
    // "progress.db.broken-" is 19 characters long, so the rest of the name is the stamp that was
    // written into the file.
    for (const auto& p : earlier) EXPECT_EQ(ReadBytes(p), "earlier " + p.filename().string().substr(19));
}

}  // namespace

/*
 * Writes ints and floats under awkward keys to a store kept in a SQLite file, and checks them both
 * through the store that wrote them and through a second one opened on the same folder. Write and
 * ExpectHolds take one sample each and choose the typed calls by the alternative its variant
 * holds. The remaining tests cover what happens around a commit: when other openings see a write,
 * how a locked file delays it, and how the data folder is found or created. Reopening is the real
 * proof of saving, because a store also answers reads from writes it has not saved yet.
 */
#include "engine/store/ProgressStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "StoreTestDir.h"

using engine::ProgressStore;

namespace {

struct Written {
    std::string key;
    // The alternative held decides which setter is called and which reads must fall back to the
    // default.
    std::variant<int, float> value;
};

// Keys the game really forms, plus keys that would break spliced SQL or careless text handling.
std::vector<Written> Samples() {
    // Keys must stay distinct, because the reopen test compares the number of stored entries with
    // the number of samples. The key with an embedded NUL passes its length, 3 + 1 + 6 = 10, since
    // a plain literal would end at the NUL.
    return {
        {"Cash", 1610},
        {"Sensitivity", 0.45f},
        {"$RifleIndexVal_10_HasRewardUnlockValue_", 3},
        {"NumberOfKeys_Want", -1},
        {"max", INT_MAX},
        {"min", INT_MIN},
        {"zero", 0},
        {"case", 1},
        {"Case", 2},
        {"", 77},
        {"a'b\"; DROP TABLE progress; --", 5},
        {"?1 :name @x $y", 6},
        {"ключ ✓ 🎯", 7},
        {std::string("nul\0inside", 10), 8},
        {std::string(10000, 'k'), 9},
        {"fmax", FLT_MAX},
        {"fmin", -FLT_MAX},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"negzero", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"third", 1.0f / 3.0f},
    };
}

void Write(ProgressStore& store, const Written& w) {
    if (const int* i = std::get_if<int>(&w.value))
        store.SetInt(w.key, *i);
    else
        store.SetFloat(w.key, std::get<float>(w.value));
}

// Floats must come back bit for bit (NaN as some NaN).
void ExpectHolds(const ProgressStore& store, const Written& w) {
    // Cut to 40 characters so that the 10000-character key does not flood a failure message.
    SCOPED_TRACE("key \"" + w.key.substr(0, 40) + "\"");
    if (const int* i = std::get_if<int>(&w.value)) {
        // No sample holds 12345 or 2.5f, so a lost key cannot pass by returning the default.
        EXPECT_EQ(store.GetInt(w.key, 12345), *i);
        EXPECT_EQ(store.GetFloat(w.key, 2.5f), 2.5f) << "an int key read as float gives the default";
        return;
    }
    const float f = std::get<float>(w.value);
    const float got = store.GetFloat(w.key, 2.5f);
    // NaN never equals itself, so it gets its own check. The others compare bits because == would
    // accept 0.0f for -0.0f.
    if (std::isnan(f))
        EXPECT_TRUE(std::isnan(got)) << got;
    else
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(f)) << got << " vs " << f;
    // A float key read as int gives the default, unless it holds a whole number in range.
    const bool whole = std::isfinite(f) && std::trunc(f) == f && std::fabs(f) < 2147483648.0f;
    // The limit is 2^31 and the test is strict, so the cast cannot overflow. For example -0.0f
    // gives 0, while 0.45f has a fraction and FLT_MAX is whole but too large, so both give 12345.
    EXPECT_EQ(store.GetInt(w.key, 12345), whole ? static_cast<int>(f) : 12345);
}

TEST_F(StoreTest, ValuesRoundTripInMemoryAndAfterReopen) {
    const auto samples = Samples();
    {
        ProgressStore store(dir_);
        EXPECT_FALSE(store.RecoveredFromBrokenFile());
        EXPECT_EQ(store.FilePath(), dir_ / "progress.db");
        // Everything is written before anything is read, so two keys treated as one, such as
        // "case" and "Case", would show up as an overwritten value.
        for (const auto& w : samples) Write(store, w);
        for (const auto& w : samples) ExpectHolds(store, w);
        store.Commit();
    }
    ProgressStore reopened(dir_);
    EXPECT_FALSE(reopened.RecoveredFromBrokenFile());
    for (const auto& w : samples) ExpectHolds(reopened, w);

    const auto all = reopened.All();
    ASSERT_EQ(all.size(), samples.size());
    // Strictly ascending, so a key listed twice fails here as well.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);
    for (const auto& e : all) {
        if (e.key == "Cash") {
            EXPECT_TRUE(!e.isFloat && e.intValue == 1610);
        } else if (e.key == "Sensitivity") {
            EXPECT_TRUE(e.isFloat && e.floatValue == 0.45f);
        }
    }
}

TEST_F(StoreTest, MissingKeysGiveTheDefaultAndAWriteSwitchesTheType) {
    {
        ProgressStore store(dir_);
        EXPECT_EQ(store.GetInt("Init"), 0);
        EXPECT_EQ(store.GetInt("$ValueSet", -1), -1);
        EXPECT_EQ(store.GetFloat("Sensitivity"), 0.0f);
        EXPECT_EQ(store.GetFloat("Sensitivity", 0.5f), 0.5f);

        store.SetFloat("x", 1.5f);
        store.SetInt("x", 7);  // now an int key
        EXPECT_EQ(store.GetInt("x"), 7);
        EXPECT_EQ(store.GetFloat("x", -1.0f), -1.0f);
        store.SetInt("y", 3);
        store.Commit();
        store.SetFloat("y", 0.25f);  // switched after its int was committed
        store.Commit();
        // Two entries for four writes: a change of type replaces the old value and leaves no
        // second entry under the key.
        EXPECT_TRUE(store.All().size() == 2);
    }
    ProgressStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("x"), 7);
    EXPECT_EQ(reopened.GetFloat("x", -1.0f), -1.0f);
    EXPECT_EQ(reopened.GetFloat("y"), 0.25f);
    // 0.25 is not a whole number, so the int read falls back to its default.
    EXPECT_EQ(reopened.GetInt("y", -1), -1);
    EXPECT_EQ(reopened.GetInt("never written", -1), -1);
}

// Another opening of the file sees exactly what was committed: pending writes reach the file only
// through Commit or the destructor.
TEST_F(StoreTest, WritesReachTheFileAtCommitOrClose) {
    // Held by pointer so that the destructor can be run in the middle of the test.
    auto store = std::make_unique<ProgressStore>(dir_);
    store->SetInt("a", 1);
    store->Commit();
    store->SetInt("b", 2);
    store->SetInt("a", 10);
    {
        // Opened while the first store is still alive with a = 10 and b = 2 pending, so it must
        // see a = 1 and no b.
        ProgressStore other(dir_);
        EXPECT_EQ(other.GetInt("a"), 1);
        EXPECT_EQ(other.GetInt("b", -1), -1);
    }
    store->Commit();
    {
        ProgressStore other(dir_);
        EXPECT_EQ(other.GetInt("a"), 10);
        EXPECT_EQ(other.GetInt("b"), 2);
    }
    store->SetFloat("c", 3.5f);
    store.reset();  // not committed by hand
    ProgressStore other(dir_);
    EXPECT_EQ(other.GetFloat("c"), 3.5f);
}

// A commit that cannot get the file (another process holds the write lock) keeps its writes and the
// next commit after the lock is gone saves them, with the later writes.
TEST_F(StoreTest, FailedCommitKeepsWritesForTheNextCommit) {
    ProgressStore store(dir_);
    store.SetInt("a", 1);
    store.Commit();

    sqlite3* locker = nullptr;
    // A separate SQLite connection conflicts over locks as another process would.
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &locker), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first statement
    // that needs it, and the commits below would succeed.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("a", 2);
    store.SetFloat("f", 0.75f);
    store.Commit();
    // The two keys are a and f. The key b is set later and joins them for the next attempt.
    EXPECT_TRUE(engine::Log::CapturedContains("could not save 2 changed keys")) << "the failure is logged";
    store.SetInt("b", 3);
    // Also fails, which makes the 2 failed attempts named in the later message.
    store.Commit();
    EXPECT_EQ(store.GetInt("a"), 2) << "reads still see the pending value";

    ASSERT_EQ(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(locker);
    store.Commit();
    EXPECT_TRUE(engine::Log::CapturedContains("saved again after 2 failed attempts"));

    // Read through another store, since the first would return these values even if they were
    // still pending.
    ProgressStore other(dir_);
    EXPECT_EQ(other.GetInt("a"), 2);
    EXPECT_EQ(other.GetFloat("f"), 0.75f);
    EXPECT_EQ(other.GetInt("b"), 3);
}

TEST_F(StoreTest, DataFolderIsCreated) {
    const auto nested = dir_ / "a" / "b";
    {
        // No Commit here: the end of the block destroys the store, and that saves the key.
        ProgressStore store(nested);
        store.SetInt("k", 4);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "progress.db"));
    EXPECT_EQ(ProgressStore(nested).GetInt("k"), 4);
}

TEST_F(StoreTest, UnusableDataFolderThrowsWithoutTouchingIt) {
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // store is given its path.
    const auto notADir = dir_ / "file";
    { std::ofstream(notADir) << "x"; }
    EXPECT_THROW(ProgressStore{notADir}, std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_regular_file(notADir));
}

// Remembers an environment variable and puts it back on destruction, so a test can change it
// without affecting later ones. The name is kept as a pointer and must outlive the guard.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // Copied into a string, because the memory getenv returns may change once the variable is
        // set again.
        if (const char* v = getenv(name)) saved_ = v;
    }
    ~EnvGuard() { Set(saved_ ? saved_->c_str() : nullptr); }
    // Null removes the variable, which differs from setting it to an empty string; the cases below
    // need both.
    void Set(const char* value) const {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it again.
    std::optional<std::string> saved_;
};

TEST(ProgressStoreDataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/sniper"},
        {nullptr, "/home/p", "/home/p/.local/share/sniper"},
        {"", "/home/p", "/home/p/.local/share/sniper"},
        {"relative/data", "/home/p", "/home/p/.local/share/sniper"},  // relative XDG paths are invalid
    };
    EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
    for (const auto& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        // The environment changes between cases, so the folder has to be worked out on each call;
        // a remembered first answer would fail the second case.
        EXPECT_EQ(ProgressStore::DefaultDataDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace

#include "engine/store/ProgressStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kFileName = "progress.db";
constexpr int kApplicationId = 0x534e5052;  // "SNPR": tells our file from any other SQLite file
// A float NaN is stored as NULL (SQLite turns NaN into NULL anyway); ints are never NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " is_float INTEGER NOT NULL CHECK (is_float IN (0, 1)),"
    " value CHECK (is_float = 1 OR value IS NOT NULL)"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO progress (key, is_float, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET is_float = excluded.is_float, value = excluded.value";
// Another process holding the write lock is waited for this long before a commit gives up and retries
// at the next frame; short, because the frame loop waits with it.
constexpr int kBusyTimeoutMs = 100;
// A commit that keeps failing (disk full) is retried every frame; log the first failure and then
// only every this many, so the log stays readable.
constexpr int kFailureLogEvery = 600;

// The file is not a store we can read: it gets moved aside.
struct BrokenFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    // Our statements are fixed and valid on a good file: a plain error from them (an unsupported
    // file format, a malformed schema) says the file's content is not a store we can read. Busy,
    // I/O and permission errors are not about the content and never move the file aside.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_RANGE ||
           primary == SQLITE_MISMATCH || primary == SQLITE_CONSTRAINT;
}

[[noreturn]] void Fail(sqlite3* db, int rc, const fs::path& path, const char* what) {
    std::string message = fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (IsCorruption(rc)) throw BrokenFile(message);
    throw std::runtime_error(fmt::format("Saved progress store {}: {}", path.string(), message));
}

}  // namespace

void ProgressStore::DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void ProgressStore::StmtFinalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

ProgressStore::ProgressStore(fs::path dataDir) : path_(dataDir / kFileName) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec)
        throw std::runtime_error(
            fmt::format("Saved progress store: cannot create data folder {}: {}", dataDir.string(), ec.message()));

    std::string reason;
    if (TryOpen(reason) == OpenResult::Ok) return;
    MoveBrokenFileAside(reason);
    recovered_ = true;
    if (TryOpen(reason) != OpenResult::Ok)
        throw std::runtime_error(
            fmt::format("Saved progress store {}: a fresh store is unreadable too: {}", path_.string(), reason));
}

ProgressStore::~ProgressStore() {
    Commit();
    if (!dirty_.empty())
        Log::Error(fmt::format("Saved progress store {}: {} changed keys could not be saved before closing",
                               path_.string(), dirty_.size()));
}

ProgressStore::OpenResult ProgressStore::TryOpen(std::string& reason) {
    CloseDatabase();
    values_.clear();
    dirty_.clear();
    try {
        // A header asking for a newer file format (read or write version above 2) opens, but every
        // commit then fails as read-only: nothing would ever be saved again.
        {
            std::ifstream in(path_, std::ios::binary);
            char header[20] = {};
            const auto version = [&](int i) { return static_cast<unsigned char>(header[i]); };
            if (in.read(header, sizeof header) && std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16) &&
                (version(18) < 1 || version(18) > 2 || version(19) < 1 || version(19) > 2))
                throw BrokenFile(fmt::format("file format version {}/{} is not one we can write", version(18), version(19)));
        }
        sqlite3* raw = nullptr;
        const int openRc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        if (openRc != SQLITE_OK) Fail(db_.get(), openRc, path_, "open");
        sqlite3* db = db_.get();
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Until the file is known good, closing must not fold its WAL into it: a broken file and its
        // WAL are moved aside as they are.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (sqlite3_db_readonly(db, "main") == 1)
            throw std::runtime_error(fmt::format("Saved progress store {}: the file is read-only", path_.string()));

        auto prepare = [&](const char* sql) {
            sqlite3_stmt* stmt = nullptr;
            const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            Statement owned(stmt);
            if (rc != SQLITE_OK) Fail(db, rc, path_, sql);
            return owned;
        };
        // Steps a statement to its end, handing each row to onRow.
        auto run = [&](const char* sql, auto&& onRow) {
            Statement stmt = prepare(sql);
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
            if (rc != SQLITE_DONE) Fail(db, rc, path_, sql);
        };
        auto noRows = [](sqlite3_stmt*) {};

        std::string check;
        run("PRAGMA quick_check", [&](sqlite3_stmt* s) {
            if (check.empty()) check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        });
        if (check != "ok") {
            // Name the first problem only (a damaged file can list thousands), after the
            // "*** in database main ***" banner.
            if (check.starts_with("***") && check.find('\n') != std::string::npos) check.erase(0, check.find('\n') + 1);
            const bool more = check.find('\n') != std::string::npos;
            throw BrokenFile(fmt::format("integrity check failed: {}{}",
                                         check.substr(0, std::min(check.find('\n'), size_t{200})), more ? " ..." : ""));
        }

        int appId = 0, objects = 0;
        run("PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int(s, 0); });
        run("SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
        const bool fresh = appId == 0 && objects == 0;
        if (!fresh) {
            if (appId != kApplicationId)
                throw BrokenFile(fmt::format("not a progress store (application id {})", appId));
            // Exactly the schema we create: one table, its columns and key, nothing else. A view,
            // a table without the key or a trigger passes a column check and then fails (or
            // quietly loses rows) at the first commit.
            auto text = [](sqlite3_stmt* s, int col) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
                return std::string(t ? t : "");
            };
            std::vector<std::string> schema;
            run("SELECT type, name FROM sqlite_master ORDER BY type, name",
                [&](sqlite3_stmt* s) { schema.push_back(text(s, 0) + " " + text(s, 1)); });
            run("SELECT name, type, pk FROM pragma_table_info('progress') ORDER BY cid",
                [&](sqlite3_stmt* s) { schema.push_back(text(s, 0) + " " + text(s, 1) + " " + text(s, 2)); });
            const std::vector<std::string> expected{"table progress", "key TEXT 1", "is_float INTEGER 0", "value  0"};
            if (schema != expected)
                throw BrokenFile("unexpected schema: not exactly a progress table (key TEXT PRIMARY KEY, is_float, "
                                 "value) with no other tables, views, indexes or triggers");
        }

        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        std::string mode;
        run("PRAGMA journal_mode=WAL",
            [&](sqlite3_stmt* s) { mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); });
        if (mode != "wal")
            Log::Warning(fmt::format("Saved progress store {}: journal mode is {}, not wal", path_.string(), mode));
        // FULL makes every commit survive power loss, not only a crash of the game.
        run("PRAGMA synchronous=FULL", noRows);

        if (fresh) {
            // One transaction, so a crash here leaves either an empty file or a complete store.
            run("BEGIN IMMEDIATE", noRows);
            run(fmt::format("PRAGMA application_id={}", kApplicationId).c_str(), noRows);
            run(kCreateTable, noRows);
            run("COMMIT", noRows);
        }

        run("SELECT key, is_float, value FROM progress", [&](sqlite3_stmt* s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            const bool isFloat = sqlite3_column_int(s, 1) != 0;
            const int type = sqlite3_column_type(s, 2);
            if (!isFloat) {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (type == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX) {
                    values_[key] = static_cast<int>(v);
                    return;
                }
            } else if (type == SQLITE_NULL) {
                values_[key] = NAN;
                return;
            } else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                const double v = sqlite3_column_double(s, 2);
                if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) {
                    values_[key] = static_cast<float>(v);
                    return;
                }
            }
            Log::Warning(fmt::format("Saved progress store {}: ignoring key \"{}\": its value is not a 32-bit {}",
                                     path_.string(), key, isFloat ? "float" : "integer"));
        });

        upsert_ = prepare(kUpsert);
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
        rollback_ = prepare("ROLLBACK");
        Log::Debug(fmt::format("Saved progress store {}: {} keys", path_.string(), values_.size()));
        return OpenResult::Ok;
    } catch (const BrokenFile& e) {
        CloseDatabase();
        values_.clear();
        reason = e.what();
        return OpenResult::Broken;
    }
}

void ProgressStore::CloseDatabase() {
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
}

void ProgressStore::MoveBrokenFileAside(const std::string& reason) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = fmt::format("{}.broken-{}", path_.string(), seconds);
    std::string aside = base;
    for (int n = 1; fs::exists(aside) || fs::exists(aside + "-wal"); ++n) aside = fmt::format("{}-{}", base, n);

    // The journal files go with it: left in place, SQLite would replay them into the fresh store.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const fs::path from = path_.string() + suffix;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        if (*suffix && fs::file_size(from, ec) == 0 && !ec) {  // opening created it; it holds nothing
            fs::remove(from, ec);
            continue;
        }
        fs::rename(from, aside + suffix, ec);
        if (ec)
            throw std::runtime_error(
                fmt::format("Saved progress store {} is unreadable ({}) and cannot be moved aside: {}", from.string(),
                            reason, ec.message()));
    }
    std::error_code ignored;
    fs::remove(path_.string() + "-shm", ignored);  // only an index into the WAL; rebuilt on open
    Log::Error(fmt::format("Saved progress store {} is unreadable ({}); moved it to {} and started a fresh store",
                           path_.string(), reason, aside));
}

int ProgressStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float ProgressStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void ProgressStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_.insert(key);
}

void ProgressStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_.insert(key);
}

void ProgressStore::Commit() {
    if (dirty_.empty() || !db_) return;
    std::string error;
    if (WriteDirty(error)) {
        if (failedCommits_ > 0)
            Log::Info(fmt::format("Saved progress store {}: saved again after {} failed attempts", path_.string(),
                                  failedCommits_));
        failedCommits_ = 0;
        dirty_.clear();
#ifdef __EMSCRIPTEN__
        // The page's file system is memory: the commit lasts once it reaches IndexedDB.
        EM_ASM(if (Module.sniperSyncStore) Module.sniperSyncStore(););
#endif
        return;
    }
    ++failedCommits_;
    if (failedCommits_ == 1 || failedCommits_ % kFailureLogEvery == 0)
        Log::Error(
            fmt::format("Saved progress store {}: could not save {} changed keys ({}); failed attempt {}, "
                        "retrying at the next commit",
                        path_.string(), dirty_.size(), error, failedCommits_));
}

bool ProgressStore::WriteDirty(std::string& error) {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = upsert_.get();
    auto fail = [&](const char* what) {
        error = fmt::format("{}: {}", what, sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (!sqlite3_get_autocommit(db)) {  // some failures end the transaction by themselves
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        return false;
    };

    const int beginRc = sqlite3_step(begin_.get());
    sqlite3_reset(begin_.get());
    if (beginRc != SQLITE_DONE) return fail("begin");
    for (const std::string& key : dirty_) {
        const Value& value = values_.at(key);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int(upsert, 3, *i);
        } else {
            const float f = std::get<float>(value);
            sqlite3_bind_int(upsert, 2, 1);
            if (std::isnan(f))
                sqlite3_bind_null(upsert, 3);
            else
                sqlite3_bind_double(upsert, 3, f);
        }
        if (sqlite3_step(upsert) != SQLITE_DONE) return fail("write");
        sqlite3_reset(upsert);
    }
    sqlite3_clear_bindings(upsert);
    const int commitRc = sqlite3_step(commit_.get());
    sqlite3_reset(commit_.get());
    if (commitRc != SQLITE_DONE) return fail("commit");
    return true;
}

std::vector<ProgressStore::Entry> ProgressStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            entries.push_back({key, false, *i, 0.0f});
        else
            entries.push_back({key, true, 0, std::get<float>(value)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

const fs::path& ProgressStore::FilePath() const { return path_; }

bool ProgressStore::RecoveredFromBrokenFile() const { return recovered_; }

fs::path ProgressStore::DefaultDataDir() {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "sniper";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "sniper";
    return fs::path("sniper-data");
}

}  // namespace engine

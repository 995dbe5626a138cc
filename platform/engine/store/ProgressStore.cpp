#include "engine/store/ProgressStore.h"

#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/JsonLines.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kFileName = "progress.db";
constexpr const char* kLockName = "progress.lock";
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
// A connection that failed this many commits in a row is reopened: one that opened its WAL read-only
// never writes again, even after the file is made writable.
constexpr int kReconnectEvery = 60;

using StoredValue = std::variant<int, float>;

// The file is not a store we can read: it gets moved aside.
struct BrokenFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    // Our statements are fixed and valid on a good file: a plain error from them (an unsupported
    // file format, a malformed schema) says the file's content is not a store we can read; so does
    // running out of memory on a file this small (a schema asking for absurd sizes). Busy, I/O and
    // permission errors are not about the content and never move the file aside.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_RANGE ||
           primary == SQLITE_MISMATCH || primary == SQLITE_CONSTRAINT || primary == SQLITE_NOMEM;
}

// The exception type decides the file's fate. TryOpen catches only BrokenFile, so a busy, full or
// forbidden file raises the plain runtime_error, reaches the constructor's caller and is not moved
// aside.
[[noreturn]] void Fail(sqlite3* db, int rc, const fs::path& path, const char* what) {
    std::string message = fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (IsCorruption(rc)) throw BrokenFile(message);
    throw std::runtime_error(fmt::format("Saved progress store {}: {}", path.string(), message));
}

// Why a commit failed, in the words the player is shown.
std::string PlayerReason(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the save file is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "no permission to write the save file";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the save file";
        case SQLITE_CANTOPEN: return "the save file cannot be opened";
        case SQLITE_IOERR: return "the disk reported an error";
        default: return "the save file cannot be written";
    }
}

std::string Text(sqlite3_stmt* s, int col) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return std::string(t ? t : "", t ? static_cast<size_t>(sqlite3_column_bytes(s, col)) : 0);
}

// One row (key, is_float, value) as the game's types, or nothing (with a warning) when its value
// is not one of them. An integer stored as a whole REAL is that integer.
std::optional<StoredValue> RowValue(sqlite3_stmt* s, const fs::path& path, const std::string& key) {
    const int flagType = sqlite3_column_type(s, 1);
    const sqlite3_int64 flag = sqlite3_column_int64(s, 1);
    const int type = sqlite3_column_type(s, 2);
    if (flagType == SQLITE_INTEGER && flag == 0) {
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
        } else if (type == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(s, 2);
            if (std::trunc(v) == v && v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
        }
    } else if (flagType == SQLITE_INTEGER && flag == 1) {
        if (type == SQLITE_NULL) return NAN;
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            const double v = sqlite3_column_double(s, 2);
            if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
        }
    } else {
        Log::Warning(fmt::format("Saved progress store {}: ignoring key \"{}\": its type flag is not 0 or 1",
                                 path.string(), key));
        return std::nullopt;
    }
    Log::Warning(fmt::format("Saved progress store {}: ignoring key \"{}\": its value is not a 32-bit {}",
                             path.string(), key, flag ? "float" : "integer"));
    return std::nullopt;
}

std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

// The data folder's lock: one process at a time plays on a folder, so two games never overwrite each
// other's progress. A POSIX record lock belongs to the process, and the kernel drops it when the
// process ends however it ends; stores of one process share one lock.
class ProgressStore::FolderLock {
public:
    static std::shared_ptr<FolderLock> Take(const fs::path& dir) {
        std::error_code ec;
        fs::path canonical = fs::weakly_canonical(dir, ec);
        if (ec) canonical = dir;
        static std::mutex mutex;
        static std::map<std::string, std::weak_ptr<FolderLock>> held;
        std::lock_guard guard(mutex);
        if (auto live = held[canonical.string()].lock()) return live;

        const fs::path file = dir / kLockName;
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd < 0)
            throw std::runtime_error(fmt::format("Saved progress store: cannot open the lock file {}: {}", file.string(),
                                                 std::strerror(errno)));
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw std::runtime_error(
                fmt::format("Saved progress store: the lock file {} is not a regular file", file.string()));
        }
        struct flock want {};
        want.l_type = F_WRLCK;
        want.l_whence = SEEK_SET;
        if (fcntl(fd, F_SETLK, &want) != 0) {
            const int err = errno;
            if (err == EACCES || err == EAGAIN) {
                struct flock holder {};
                holder.l_type = F_WRLCK;
                holder.l_whence = SEEK_SET;
                const bool known = fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0;
                ::close(fd);
                throw std::runtime_error(fmt::format(
                    "Saved progress folder {} is in use by another running game{}; close that game first",
                    dir.string(), known ? fmt::format(" (process {})", holder.l_pid) : std::string()));
            }
            // A file system without locks: play on, unguarded.
            Log::Warning(fmt::format("Saved progress store: cannot lock {} ({}); another game on this folder "
                                     "would not be noticed",
                                     file.string(), std::strerror(err)));
        }
        auto lock = std::shared_ptr<FolderLock>(new FolderLock(fd));
        held[canonical.string()] = lock;
        return lock;
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

// Every key a damaged file still gives, in the order read.
struct ProgressStore::Salvage {
    std::vector<std::pair<std::string, Value>> rows;
};

// close_v2 accepts a connection that still has live statements and puts off the real close until
// the last one is finalized.
void ProgressStore::DbClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void ProgressStore::StmtFinalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

ProgressStore::ProgressStore(fs::path dataDir) : path_(dataDir / kFileName) {
    IgnoreFileSizeSignal();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec)
        throw std::runtime_error(
            fmt::format("Saved progress store: cannot create data folder {}: {}", dataDir.string(), ec.message()));
    lock_ = FolderLock::Take(dataDir);

    std::string reason;
    Salvage salvage;
    const OpenResult first = TryOpen(reason, salvage);
    if (first == OpenResult::Ok) {
        if (!saveProblem_.empty()) NoteSaveFailure(saveProblem_);
        return;
    }
    const std::string aside = MoveBrokenFileAside();
    recovered_ = true;
    std::string freshReason;
    Salvage none;
    if (TryOpen(freshReason, none) != OpenResult::Ok)
        throw std::runtime_error(
            fmt::format("Saved progress store {}: a fresh store is unreadable too: {}", path_.string(), freshReason));

    for (auto& [key, value] : salvage.rows) {
        values_[key] = value;
        dirty_.insert(key);
    }
    recoveredKeys_ = static_cast<int>(salvage.rows.size());
    if (recoveredKeys_ > 0) {
        Log::Error(fmt::format("Saved progress store {} is damaged ({}); moved it to {} and copied the {} keys that "
                               "could be read into a fresh store",
                               path_.string(), reason, aside, recoveredKeys_));
        playerMessages_.push_back(fmt::format(
            "Saved progress was damaged: {} saved values were recovered and the old file was kept.", recoveredKeys_));
        Commit();  // a failure stays pending and is retried like any other
    } else {
        Log::Error(fmt::format("Saved progress store {} is unreadable ({}); moved it to {} and started a fresh store",
                               path_.string(), reason, aside));
        playerMessages_.push_back("Saved progress could not be read: the old file was kept aside and a new game started.");
    }
}

// Commit clears the dirty set only on success, so keys still in it afterwards are the ones being
// lost.
ProgressStore::~ProgressStore() {
    Commit();
    if (!dirty_.empty())
        Log::Error(fmt::format("Saved progress store {}: {} changed keys could not be saved before closing",
                               path_.string(), dirty_.size()));
}

ProgressStore::OpenResult ProgressStore::TryOpen(std::string& reason, Salvage& salvage) {
    CloseDatabase();
    values_.clear();
    dirty_.clear();
    salvage.rows.clear();
    try {
        // A named pipe would block the start until someone writes to it; a folder or a device is no
        // store either.
        for (const char* suffix : {"", "-wal", "-journal"}) {
            std::error_code ec;
            const auto status = fs::status(path_.string() + suffix, ec);
            if (!ec && fs::exists(status) && !fs::is_regular_file(status))
                throw BrokenFile(fmt::format("{}{} is not a regular file", kFileName, suffix));
        }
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
        const bool readOnly = sqlite3_db_readonly(db, "main") == 1;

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

        // The full check, not quick_check: rows out of key order pass quick_check, and then every
        // write of a key lands in a second row while reads find the first.
        std::string check;
        run("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
            if (check.empty()) check = Text(s, 0);
        });
        std::string damage;
        if (check != "ok") {
            // Name the first problem only (a damaged file can list thousands), after the
            // "*** in database main ***" banner.
            if (check.starts_with("***") && check.find('\n') != std::string::npos) check.erase(0, check.find('\n') + 1);
            const bool more = check.find('\n') != std::string::npos;
            damage = fmt::format("integrity check failed: {}{}", check.substr(0, std::min(check.find('\n'), size_t{200})),
                                 more ? " ..." : "");
        }

        int appId = 0, objects = 0;
        run("PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int(s, 0); });
        run("SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
        const bool fresh = appId == 0 && objects == 0;
        if (fresh && !damage.empty()) throw BrokenFile(damage);
        if (!fresh) {
            if (appId != kApplicationId)
                throw BrokenFile(fmt::format("not a progress store (application id {})", appId));
            // Exactly the schema we create: one table, its columns and key. Indexes, triggers and views
            // hold no progress and are dropped (a trigger could quietly empty the table at the first
            // commit, a view over it makes the upsert fail). Anything else means the file is not as we
            // wrote it; what of its progress table still reads is copied into a fresh store.
            std::vector<std::pair<std::string, std::string>> extras;  // type, name
            bool progressTable = false, otherObjects = false;
            run("SELECT type, name FROM sqlite_master ORDER BY type, name", [&](sqlite3_stmt* s) {
                const std::string type = Text(s, 0), name = Text(s, 1);
                if (type == "table" && name == "progress")
                    progressTable = true;
                else if ((type == "index" && !name.starts_with("sqlite_")) || type == "trigger" || type == "view")
                    extras.emplace_back(type, name);
                else
                    otherObjects = true;
            });
            std::vector<std::string> columns, columnNames;
            run("SELECT name, type, pk FROM pragma_table_info('progress') ORDER BY cid", [&](sqlite3_stmt* s) {
                columns.push_back(Text(s, 0) + " " + Text(s, 1) + " " + Text(s, 2));
                columnNames.push_back(Text(s, 0));
            });
            const std::vector<std::string> expected{"key TEXT 1", "is_float INTEGER 0", "value  0"};
            const bool readable =
                progressTable && columnNames == std::vector<std::string>{"key", "is_float", "value"};
            if (damage.empty() && (!progressTable || columns != expected || otherObjects))
                damage = "unexpected schema: not exactly a progress table (key TEXT PRIMARY KEY, is_float, value) "
                         "and no other tables";
            if (!damage.empty()) {
                if (!readable) throw BrokenFile(damage);
                SalvageRows(salvage);
                CloseDatabase();
                values_.clear();
                reason = damage;
                return OpenResult::Damaged;
            }
            for (const auto& [type, name] : extras) {
                if (readOnly) {
                    Log::Warning(fmt::format("Saved progress store {}: read-only, so its extra {} \"{}\" stays",
                                             path_.string(), type, name));
                    continue;
                }
                Log::Warning(fmt::format("Saved progress store {}: dropping the {} \"{}\", which is not ours",
                                         path_.string(), type, name));
                const std::string drop = fmt::format("DROP {} IF EXISTS {}", type == "index" ? "INDEX"
                                                                             : type == "trigger" ? "TRIGGER"
                                                                                                 : "VIEW",
                                                     Quoted(name));
                // One that cannot be dropped now (a read-only WAL) is dropped at a later start.
                if (sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    Log::Warning(fmt::format("Saved progress store {}: cannot drop the {} \"{}\": {}", path_.string(),
                                             type, name, sqlite3_errmsg(db)));
            }
        }

        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

        std::string mode;
        run("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = Text(s, 0); });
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
            std::string key = Text(s, 0);
            if (auto value = RowValue(s, path_, key)) values_[std::move(key)] = *value;
        });

        upsert_ = prepare(kUpsert);
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
        rollback_ = prepare("ROLLBACK");
        if (readOnly) {
            saveProblem_ = PlayerReason(SQLITE_READONLY);
            Log::Error(fmt::format("Saved progress store {}: the file is read-only; progress cannot be saved until it "
                                   "is writable",
                                   path_.string()));
        }
        Log::Debug(fmt::format("Saved progress store {}: {} keys", path_.string(), values_.size()));
        return OpenResult::Ok;
    } catch (const BrokenFile& e) {
        CloseDatabase();
        values_.clear();
        reason = e.what();
        return OpenResult::Broken;
    }
}

void ProgressStore::SalvageRows(Salvage& salvage) {
    sqlite3* db = db_.get();
    std::unordered_map<std::string, size_t> index;  // key -> position in salvage.rows
    std::unordered_set<std::string> conflicting;    // keys read twice with different values
    // Reads as far as the file lets it; false when it stopped early.
    auto scan = [&](const char* sql, bool forward) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
            sqlite3_finalize(raw);
            return false;
        }
        Statement stmt(raw);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            std::string key = Text(stmt.get(), 0);
            const auto value = RowValue(stmt.get(), path_, key);
            if (!value) continue;
            if (auto it = index.find(key); it != index.end()) {
                if (forward && salvage.rows[it->second].second != *value) conflicting.insert(key);
                continue;
            }
            index.emplace(key, salvage.rows.size());
            salvage.rows.emplace_back(std::move(key), *value);
        }
        return rc == SQLITE_DONE;
    };
    // A damaged page stops a scan: what lies beyond it is read from the other end.
    if (!scan("SELECT key, is_float, value FROM progress", true)) {
        scan("SELECT key, is_float, value FROM progress ORDER BY key DESC", false);
        scan("SELECT key, is_float, value FROM progress ORDER BY rowid DESC", false);
    }
    // A key in two rows (the rows were out of key order, and a write of it added a second one): the
    // row a look-up by key finds is the one that was written last.
    for (const std::string& key : conflicting) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, is_float, value FROM progress WHERE key = ?1", -1, &raw, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(raw);
            continue;
        }
        Statement stmt(raw);
        sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(raw) == SQLITE_ROW)
            if (const auto value = RowValue(raw, path_, key)) salvage.rows[index.at(key)].second = *value;
    }
}

void ProgressStore::Reconnect() {
    CloseDatabase();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(raw);
    auto check = [&](int code, const char* what) {
        if (code == SQLITE_OK) return;
        const std::string message = fmt::format("{}: {}", what, db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code));
        CloseDatabase();
        throw std::runtime_error(message);
    };
    check(rc, "reopen");
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), "reopen");
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        const int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        Statement owned(stmt);
        check(code, "reopen");
        return owned;
    };
    upsert_ = prepare(kUpsert);
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
}

// Statements go before the connection; a live one would keep the file open after db_ is reset.
// Empty members are fine, so TryOpen can start with this call.
void ProgressStore::CloseDatabase() {
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
}

std::string ProgressStore::MoveBrokenFileAside() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = fmt::format("{}.broken-{}", path_.string(), seconds);
    std::string aside = base;
    for (int n = 1; fs::exists(fs::symlink_status(aside)) || fs::exists(fs::symlink_status(aside + "-wal")); ++n)
        aside = fmt::format("{}-{}", base, n);

    // The journal files go with it: left in place, SQLite would replay them into the fresh store.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const fs::path from = path_.string() + suffix;
        std::error_code ec;
        const auto status = fs::symlink_status(from, ec);
        if (ec || !fs::exists(status)) continue;
        if (*suffix && fs::is_regular_file(status) && fs::file_size(from, ec) == 0 && !ec) {
            fs::remove(from, ec);  // opening created it; it holds nothing
            continue;
        }
        fs::rename(from, aside + suffix, ec);
        if (ec)
            throw std::runtime_error(fmt::format("Saved progress store {} is unreadable and cannot be moved aside: {}",
                                                 from.string(), ec.message()));
    }
    std::error_code ignored;
    fs::remove(path_.string() + "-shm", ignored);  // only an index into the WAL; rebuilt on open
    return aside;
}

int ProgressStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    // A whole float is that number ("Level" written as 5.0 by a hand edit or another tool).
    const float f = std::get<float>(it->second);
    if (std::isfinite(f) && std::trunc(f) == f && f >= -2147483648.0f && f < 2147483648.0f) return static_cast<int>(f);
    if (typeWarned_.insert(key).second)
        Log::Warning(fmt::format("Saved progress store {}: key \"{}\" holds the float {}, not an integer; reading {}",
                                 path_.string(), key, f, defaultValue));
    return defaultValue;
}

float ProgressStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    if (typeWarned_.insert(key).second)
        Log::Warning(fmt::format("Saved progress store {}: key \"{}\" holds the integer {}, not a float; reading {}",
                                 path_.string(), key, std::get<int>(it->second), defaultValue));
    return defaultValue;
}

// Marks the key even when the value is unchanged. Several writes to one key between commits cost
// one upsert, with the last value.
void ProgressStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_.insert(key);
}

void ProgressStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_.insert(key);
}

std::vector<std::string> ProgressStore::TakePlayerMessages() { return std::exchange(playerMessages_, {}); }

void ProgressStore::NoteSaveFailure(const std::string& playerReason) {
    if (playerToldOfFailure_) return;
    playerToldOfFailure_ = true;
    playerMessages_.push_back(fmt::format("Progress cannot be saved: {}. The game keeps trying.", playerReason));
}

void ProgressStore::Commit() {
    if (dirty_.empty()) return;
    std::string error;
    int errorCode = SQLITE_OK;
    bool saved = false;
    if (!db_ || (failedCommits_ > 0 && failedCommits_ % kReconnectEvery == 0)) {
        try {
            Reconnect();
        } catch (const std::exception& e) {
            error = e.what();
            errorCode = SQLITE_CANTOPEN;
        }
    }
    if (db_) saved = WriteDirty(error, errorCode);
    if (saved) {
        if (failedCommits_ > 0 || !saveProblem_.empty()) {
            Log::Info(fmt::format("Saved progress store {}: saved again after {} failed attempts", path_.string(),
                                  failedCommits_));
            if (playerToldOfFailure_) playerMessages_.push_back("Progress is saved again.");
        }
        failedCommits_ = 0;
        saveProblem_.clear();
        playerToldOfFailure_ = false;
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
    NoteSaveFailure(PlayerReason(errorCode));
}

bool ProgressStore::WriteDirty(std::string& error, int& errorCode) {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = upsert_.get();
    auto fail = [&](const char* what) {
        error = fmt::format("{}: {}", what, sqlite3_errmsg(db));
        errorCode = sqlite3_extended_errcode(db);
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
    // The map has no useful order of its own; its keys are unique, so comparing keys alone fixes
    // the result.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

const fs::path& ProgressStore::FilePath() const { return path_; }

bool ProgressStore::RecoveredFromBrokenFile() const { return recovered_; }

// Falls from XDG_DATA_HOME to HOME, then to the user database, and last to a folder relative to
// the working directory, which then depends on where the game was started. Creates nothing itself.
fs::path ProgressStore::DefaultDataDir() {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "sniper";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // pw_dir points into storage that a later getpwuid call may overwrite; the path below
        // copies it first.
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "sniper";
    return fs::path("sniper-data");
}

}  // namespace engine

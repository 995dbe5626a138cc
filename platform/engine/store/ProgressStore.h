#pragma once
// The saved progress store: 32-bit ints and floats by key, in SQLite at <dataDir>/progress.db.
// Reads come from memory; writes are kept in memory and a dirty set until Commit(), which the
// frame loop calls at the end of every frame, so a crash loses at most the frame in progress.
// Not thread-safe: the game loop owns it.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ProgressStore {
public:
    // Opens or creates <dataDir>/progress.db (creating dataDir). A file that is not a readable store
    // (garbage, truncated, wrong schema, fails quick_check) is renamed aside to
    // progress.db.broken-<unix-seconds>[-n] with a logged error naming both paths, and a fresh store is used.
    // Throws std::runtime_error when no store can be opened at all (no permission, locked, I/O error):
    // such a file is left untouched.
    explicit ProgressStore(std::filesystem::path dataDir);
    ~ProgressStore();  // commits pending writes
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // A key holds one type; reading it as the other type returns the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // Writing either type replaces the key's value and type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    // Writes since the last commit become durable in one transaction. Called at the end of every frame.
    // On failure the error is logged and the writes stay pending for the next call.
    void Commit();

    struct Entry {
        std::string key;
        bool isFloat;
        int intValue;      // 0 for a float key
        float floatValue;  // 0 for an int key
    };
    std::vector<Entry> All() const;  // committed + pending, sorted by key

    const std::filesystem::path& FilePath() const;
    bool RecoveredFromBrokenFile() const;           // true when a broken file was moved aside at open
    static std::filesystem::path DefaultDataDir();  // $XDG_DATA_HOME/sniper, else $HOME/.local/share/sniper

private:
    using Value = std::variant<int, float>;
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalize {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

    enum class OpenResult { Ok, Broken };
    OpenResult TryOpen(std::string& reason);
    void MoveBrokenFileAside(const std::string& reason);
    void CloseDatabase();
    bool WriteDirty(std::string& error);

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, DbClose> db_;
    Statement upsert_, begin_, commit_, rollback_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;  // keys written since the last successful commit
    int failedCommits_ = 0;                  // consecutive failures, for log throttling
    bool recovered_ = false;
};

}  // namespace engine

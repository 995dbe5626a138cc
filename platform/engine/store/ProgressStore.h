#pragma once
// The saved progress store: 32-bit ints and floats by key, in SQLite at <dataDir>/progress.db.
// Reads come from memory; writes are kept in memory and a dirty set until Commit(), which the
// frame loop calls at the end of every frame, so a crash loses at most the frame in progress.
// One process at a time: the data folder is locked (<dataDir>/progress.lock) while a store is open.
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
    // Opens or creates <dataDir>/progress.db (creating dataDir). Extra indexes, triggers and views are
    // dropped with a warning. A file that is not a readable store (garbage, truncated, not a regular
    // file, wrong schema, fails integrity_check) is renamed aside to progress.db.broken-<unix-seconds>[-n]
    // with a logged error naming both paths, and a fresh store is used; when the file is our store and
    // its progress table can still be read, every key that reads back is copied into the fresh store.
    // A read-only file is opened for reading; its commits fail (and are retried) like a full disk's.
    // Throws std::runtime_error when no store can be opened at all (the folder is locked by another
    // process, no permission, I/O error): such a file is left untouched.
    explicit ProgressStore(std::filesystem::path dataDir);
    ~ProgressStore();  // commits pending writes
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // A key holds one type; reading it as the other type returns the default, with a warning (once per
    // key), except that a float holding a whole number in range reads as that integer.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // Writing either type replaces the key's value and type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    // Writes since the last commit become durable in one transaction. Called at the end of every frame.
    // On failure the error is logged and the writes stay pending for the next call; a connection that
    // keeps failing is reopened now and then (a file made writable again saves again).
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
    int RecoveredKeys() const { return recoveredKeys_; }  // keys copied from it into the fresh store
    // True while the writes of some frame are not on disk (the last commit failed).
    bool SavesFailing() const { return failedCommits_ > 0 || !saveProblem_.empty(); }

    // What the player should be told about the store, oldest first, each once: the file was set aside
    // or recovered at open, saves started failing (once per run of failures, with the reason), saves
    // work again. Taken by the front end, which shows them on screen.
    std::vector<std::string> TakePlayerMessages();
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

    class FolderLock;
    struct Salvage;
    enum class OpenResult { Ok, Broken, Damaged };
    OpenResult TryOpen(std::string& reason, Salvage& salvage);
    void SalvageRows(Salvage& salvage);
    void Reconnect();  // reopens the connection to the checked file; throws on failure
    std::string MoveBrokenFileAside();
    void CloseDatabase();
    bool WriteDirty(std::string& error, int& errorCode);
    void NoteSaveFailure(const std::string& playerReason);

    std::filesystem::path path_;
    std::shared_ptr<FolderLock> lock_;
    std::unique_ptr<sqlite3, DbClose> db_;
    Statement upsert_, begin_, commit_, rollback_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;  // keys written since the last successful commit
    int failedCommits_ = 0;                  // consecutive failures, for log throttling
    std::string saveProblem_;                // why saves cannot work, found at open (a read-only file)
    bool playerToldOfFailure_ = false;
    std::vector<std::string> playerMessages_;
    mutable std::unordered_set<std::string> typeWarned_;  // keys read as the wrong type, warned once
    bool recovered_ = false;
    int recoveredKeys_ = 0;
};

}  // namespace engine

#pragma once

#include <string>
#include <unordered_map>

struct sqlite3;

namespace engine {

// The persistent key/value store: typed integer, boolean and string entries in one SQLite database
// (table entries(key, kind, value)). Reads come from memory; writes are kept until flush(), which
// commits them all in one transaction, and the director flushes pending writes at the end of every
// frame.
//
// Opening never loses or moves a save that is merely out of reach: only a regular file that SQLite
// reports as damaged (not a database, corrupt, or failing its integrity check) is renamed aside, and
// the store then starts with what could still be read of it (often nothing). A save that is locked by another program, read-only, on a full disk
// or behind an I/O error is left as it is: the store then runs in memory (a read-only save is still
// read) with one warning that progress is not kept this session. A file the store created itself
// is removed again when the open fails, so no empty file is left behind.
//
// Several processes may share one save: each reads it when it opens and every commit writes only
// the keys that process changed, so the last writer wins per key and no committed write of either
// is lost or torn.
class KeyValueStore {
public:
    static KeyValueStore& getInstance();
    static bool hasInstance();
    // Flushes and closes; the next getInstance() opens the configured file again.
    static void destroyInstance();
    // The database file for the next open (an open store is closed and reopened on that file).
    static void setDatabasePath(const std::string& path);
    static std::string getDatabasePath();
    // How long an open or a commit waits for another process's lock before giving up.
    static void setLockWaitMilliseconds(int milliseconds);
    // Called after every commit that reached the file, with its path: a backend that keeps the file
    // elsewhere too (the browser copies it into its own storage) does so then. Null for none.
    using CommitObserver = void (*)(const std::string& path);
    static void setCommitObserver(CommitObserver observer);
    // Why `path` cannot be used as a save the player named: "" when it is absent, empty or an
    // SQLite database this store can use; otherwise what it is ("a folder", "not an SQLite
    // database", ...). Nothing is created or changed.
    static std::string whyNotASave(const std::string& path);

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return entries_.count(key) != 0; }
    void deleteValueForKey(const std::string& key);

    // Commits the pending writes; true when they are on disk (or there were none). After a failed
    // commit the writes stay pending and the next attempts are spaced out (each skipped attempt
    // returns false at once); the failure is logged once, with the error of the failing step.
    bool flush();
    bool isDirty() const { return !pending_.empty(); }
    // Writes reach the file (false when running in memory or on a read-only save).
    bool isPersistent() const { return db_ != nullptr && !readOnly_; }
    bool isReadOnly() const { return readOnly_; }
    const std::string& getPath() const { return path_; }
    // Where a damaged database was moved at open, or "".
    const std::string& getSetAsideName() const { return setAsideName_; }

private:
    enum class Kind { Int, Bool, String };
    struct Entry {
        Kind kind;
        std::string value;
    };
    struct Pending {
        bool erase;
        Entry entry;
    };
    // What went wrong at open: the SQLite result code and its message.
    struct Failure {
        int code = 0;
        std::string message;
    };

    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    void open();
    bool openDatabase(int flags, Failure& failure);
    bool loadEntries(Failure& failure);
    void closeDatabase();
    bool setAside(const std::string& reason);
    void runInMemory(const std::string& why);
    void removeCreatedFile();
    bool commit(std::string& error);
    void put(const std::string& key, Kind kind, std::string value);
    void armFrameHook();
    static void frameHook(void* context);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Pending> pending_;
    // Entries read from a damaged save before it was set aside.
    std::unordered_map<std::string, Entry> salvaged_;
    std::string setAsideName_;
    bool hookArmed_ = false;
    // Failed commits: attempts still to skip, the gap after the next failure, and whether the
    // failure has been reported.
    int skipAttempts_ = 0;
    int backoff_ = 1;
    bool failureReported_ = false;
    bool destroying_ = false;
};

}  // namespace engine

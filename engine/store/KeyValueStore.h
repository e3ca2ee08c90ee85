#pragma once

#include <string>
#include <unordered_map>

struct sqlite3;

namespace engine {

// The persistent key/value store: typed integer, boolean and string entries in one SQLite database
// (table entries(key, kind, value)). Reads come from memory; writes are kept until flush(), which
// commits them all in one transaction, and the director flushes pending writes at the end of every
// frame. A database that cannot be opened or fails its integrity check is moved aside under a new
// name, a warning is logged and the store starts empty; a store whose folder is unwritable keeps
// its entries in memory only.
class KeyValueStore {
public:
    static KeyValueStore& getInstance();
    static bool hasInstance();
    // Flushes and closes; the next getInstance() opens the configured file again.
    static void destroyInstance();
    // The database file for the next open (an open store is closed and reopened on that file).
    static void setDatabasePath(const std::string& path);
    static std::string getDatabasePath();

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const { return entries_.count(key) != 0; }
    void deleteValueForKey(const std::string& key);

    // Commits the pending writes; true when they are on disk (or there were none).
    bool flush();
    bool isDirty() const { return !pending_.empty(); }
    bool isPersistent() const { return db_ != nullptr; }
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

    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    void open();
    bool openDatabase(std::string& error);
    void closeDatabase();
    void setAside(const std::string& reason);
    void put(const std::string& key, Kind kind, std::string value);
    void armFrameHook();
    static void frameHook(void* context);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, Pending> pending_;
    std::string setAsideName_;
    bool hookArmed_ = false;
};

}  // namespace engine

#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

KeyValueStore* g_store = nullptr;
std::string g_path;

const char* kindName(int kind) {
    switch (kind) {
        case 0: return "int";
        case 1: return "bool";
        default: return "string";
    }
}

bool parseInt(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    if (!g_store) g_store = new KeyValueStore(getDatabasePath());
    return *g_store;
}

bool KeyValueStore::hasInstance() { return g_store != nullptr; }

void KeyValueStore::destroyInstance() {
    delete g_store;
    g_store = nullptr;
}

void KeyValueStore::setDatabasePath(const std::string& path) {
    g_path = path;
    if (g_store && g_store->path_ != path) destroyInstance();
}

std::string KeyValueStore::getDatabasePath() {
    if (g_path.empty()) g_path = FileUtils::getInstance().getWritablePath() + "store.sqlite3";
    return g_path;
}

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) { open(); }

KeyValueStore::~KeyValueStore() {
    flush();
    closeDatabase();
    if (hookArmed_ && Director::hasInstance()) Director::getInstance()->removeEndOfFrameHook(&frameHook, this);
}

bool KeyValueStore::openDatabase(std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDatabase();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL: a commit is atomic and a killed process leaves either the old or the new state.
    if (!exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) {
        closeDatabase();
        return false;
    }
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
        error = "integrity check failed";
        closeDatabase();
        return false;
    }
    if (!exec(db_,
              "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL)",
              error)) {
        closeDatabase();
        return false;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries", -1, &select, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        closeDatabase();
        return false;
    }
    entries_.clear();
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(select, col);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string key = text(0), kind = text(1), value = text(2);
        Kind k;
        if (kind == "int")
            k = Kind::Int;
        else if (kind == "bool")
            k = Kind::Bool;
        else if (kind == "string")
            k = Kind::String;
        else {
            Log::warning("%s: entry '%s' has the unknown kind '%s'; ignored", path_.c_str(), key.c_str(),
                         kind.c_str());
            continue;
        }
        entries_[key] = Entry{k, value};
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        entries_.clear();
        closeDatabase();
        return false;
    }
    return true;
}

void KeyValueStore::closeDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::setAside(const std::string& reason) {
    std::string base = path_ + ".damaged-" + timestamp();
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    fs::rename(path_, name, ec);
    if (ec) {
        Log::warning("%s: %s, and it cannot be moved aside (%s)", path_.c_str(), reason.c_str(),
                     ec.message().c_str());
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, name + suffix, ignored);
    }
    setAsideName_ = name;
    Log::warning("%s: %s; kept as %s, starting with defaults", path_.c_str(), reason.c_str(), name.c_str());
}

void KeyValueStore::open() {
    std::string error;
    if (openDatabase(error)) return;
    std::error_code ec;
    if (fs::exists(path_, ec)) {
        setAside("the saved data cannot be read (" + error + ")");
        if (openDatabase(error)) return;
    }
    Log::warning("%s: cannot open the store (%s); progress is kept in memory only", path_.c_str(), error.c_str());
    entries_.clear();
}

// --- reads ---

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.kind == Kind::Bool) return it->second.value == "true" ? 1 : 0;
    long long v = 0;
    if (!parseInt(it->second.value, v)) return defaultValue;
    return static_cast<int>(v);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.kind == Kind::Bool) return it->second.value == "true";
    long long v = 0;
    if (!parseInt(it->second.value, v)) return defaultValue;
    return v != 0;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? defaultValue : it->second.value;
}

// --- writes ---

void KeyValueStore::put(const std::string& key, Kind kind, std::string value) {
    Entry entry{kind, std::move(value)};
    entries_[key] = entry;
    pending_[key] = Pending{false, std::move(entry)};
    armFrameHook();
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) { put(key, Kind::Int, std::to_string(value)); }
void KeyValueStore::setBoolForKey(const std::string& key, bool value) { put(key, Kind::Bool, value ? "true" : "false"); }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { put(key, Kind::String, value); }

void KeyValueStore::deleteValueForKey(const std::string& key) {
    entries_.erase(key);
    pending_[key] = Pending{true, Entry{Kind::String, ""}};
    armFrameHook();
}

void KeyValueStore::armFrameHook() {
    if (!Director::hasInstance()) return;
    Director::getInstance()->addEndOfFrameHook(&frameHook, this);
    hookArmed_ = true;
}

void KeyValueStore::frameHook(void* context) {
    auto* store = static_cast<KeyValueStore*>(context);
    if (store->isDirty()) store->flush();
}

bool KeyValueStore::flush() {
    if (pending_.empty()) return true;
    if (!db_) {
        pending_.clear();
        return false;
    }
    std::string error;
    if (!exec(db_, "BEGIN IMMEDIATE", error)) {
        Log::error("%s: cannot start a write (%s); will retry", path_.c_str(), error.c_str());
        return false;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                                 &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const Pending& p = it->second;
        sqlite3_stmt* stmt = p.erase ? erase : upsert;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!p.erase) {
            sqlite3_bind_text(stmt, 2, kindName(static_cast<int>(p.entry.kind)), -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, p.entry.value.c_str(), static_cast<int>(p.entry.value.size()),
                              SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    std::string commitError;
    if (ok && exec(db_, "COMMIT", commitError)) {
        pending_.clear();
        return true;
    }
    exec(db_, "ROLLBACK", commitError);
    Log::error("%s: writing the store failed (%s); will retry", path_.c_str(), error.empty() ? commitError.c_str() : error.c_str());
    return false;
}

}  // namespace engine

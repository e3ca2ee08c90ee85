/*
 * Serves reads from a map in memory and sends changes to SQLite in batches. open() fills entries_;
 * after that a write updates entries_ at once and records the key's latest state in pending_, and
 * flush() hands pending_ to commit(), called from the director's end-of-frame hook, by a caller or
 * by the destructor. A null db_ marks a session without a database, and readOnly_ one whose file
 * is read but not written; in both, flush() discards the pending records while entries_ keeps the
 * values. The path, lock wait and observer are globals that outlive the single instance.
 */
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

KeyValueStore* g_store = nullptr;
std::string g_path;
KeyValueStore::CommitObserver g_commitObserver = nullptr;
int g_lockWaitMs = 3000;
// Attempts skipped at most between two tries of a failed commit (a few seconds of frames).
constexpr int kMaxBackoff = 256;

bool isMemoryPath(const std::string& path) {
    return path == ":memory:" || path.rfind("file::memory:", 0) == 0;
}

// A file shorter than 16 bytes makes the read fail and so counts as having no header.
bool hasDatabaseHeader(const std::string& path) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(head, sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0;
}

// Takes the number of a Kind, which is private to the class. The cases follow its declaration
// order (Int 0, Bool 1, String 2), so reordering the enum would store entries under the wrong
// kind.
const char* kindName(int kind) {
    switch (kind) {
        case 0:
            return "int";
        case 1:
            return "bool";
        default:
            return "string";
    }
}

// The whole text must be a number: "12" passes, while "", "12a" and a value too large for long
// long fail.
bool parseInt(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end;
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

bool KeyValueStore::hasInstance() {
    return g_store != nullptr;
}

// Deleting the store makes its last commit attempt; references obtained from getInstance() dangle
// afterwards.
void KeyValueStore::destroyInstance() {
    delete g_store;
    g_store = nullptr;
}

void KeyValueStore::setDatabasePath(const std::string& path) {
    g_path = path;
    // The old store still flushes to its own path_, because that member does not follow g_path.
    // Setting the path already in use leaves the store open.
    if (g_store && g_store->path_ != path) destroyInstance();
}

void KeyValueStore::setCommitObserver(CommitObserver observer) {
    g_commitObserver = observer;
}

std::string KeyValueStore::getDatabasePath() {
    if (g_path.empty()) g_path = FileUtils::getInstance().getWritablePath() + "store.sqlite3";
    return g_path;
}

// The wait is applied when a database is opened, so an open store keeps its earlier value. A
// negative value becomes 0, which means giving up at once.
void KeyValueStore::setLockWaitMilliseconds(int milliseconds) {
    g_lockWaitMs = std::max(0, milliseconds);
}

std::string KeyValueStore::whyNotASave(const std::string& path) {
    if (isMemoryPath(path)) return "";
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return "";
    if (fs::is_directory(status)) return "a folder";
    if (!fs::is_regular_file(status)) return "not a regular file";
    // SQLite treats an empty file as a new database, so it is acceptable. The error check
    // separates a real size of 0 from a failed query.
    if (fs::file_size(path, ec) == 0 && !ec) return "";
    if (!hasDatabaseHeader(path)) return "not an SQLite database";
    // A database of another program is not written into: it must hold our table, or no table.
    sqlite3* db = nullptr;
    // Stays empty when the database cannot be opened or queried, so a damaged or locked one is
    // accepted here and left for open() to deal with.
    std::string why;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The first count is of all tables, the second of those named entries. Counts of 3 and 0
        // mean a foreign database, whereas 0 and 0 mean a database that is still blank and can
        // take our table.
        if (sqlite3_prepare_v2(
                db,
                "SELECT count(*), count(CASE WHEN name = 'entries' THEN 1 END) FROM sqlite_master "
                "WHERE type = 'table'",
                -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0 && sqlite3_column_int(st, 1) == 0)
            why = "an SQLite database of another program (it has no table of saved entries)";
        sqlite3_finalize(st);
    }
    // SQLite can hand out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close_v2(db);
    return why;
}

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    open();
}

// The order matters: destroying_ makes flush() ignore the back-off, the flush needs the open
// database, and the hook must go because it holds a raw pointer to this object.
KeyValueStore::~KeyValueStore() {
    destroying_ = true;
    flush();
    closeDatabase();
    if (hookArmed_ && Director::hasInstance())
        Director::getInstance()->removeEndOfFrameHook(&frameHook, this);
}

// On success entries_ holds the file's contents; on failure db_ is null again and `failure` says
// why, so the caller can retry with other flags.
bool KeyValueStore::openDatabase(int flags, Failure& failure) {
    auto fail = [&](int code, const std::string& message) {
        // The low byte is the primary result code, which open() switches on. The extended busy
        // code 517, for example, becomes 5, SQLITE_BUSY.
        failure.code = code & 0xff;
        failure.message = message;
        closeDatabase();
        return false;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // Set before the first statement, so that switching to WAL and the check below also wait for
    // another process's lock.
    sqlite3_busy_timeout(db_, g_lockWaitMs);
    sqlite3_extended_result_codes(db_, 1);
    // A read-write request for a write-protected file can succeed as a read-only connection, so
    // the actual mode is asked for rather than taken from the flags.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    // WAL: a commit is atomic and a killed process leaves either the old or the new state.
    if (!readOnly_ && sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    sqlite3_stmt* check = nullptr;
    // The full check, not the quick one: a save is a few kilobytes, and the quick check passes a
    // file whose index no longer matches its table, on which every later commit fails.
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(check);
        return fail(sqlite3_extended_errcode(db_), message);
    }
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    // The text belongs to the statement, so it is copied before the statement is finalized. Only
    // the first row is needed: it is "ok" for a sound file and otherwise describes a problem.
    const std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
    sqlite3_finalize(check);
    if (result != "ok") {
        // What can still be read is carried over into the fresh save that replaces this one.
        Failure ignored;
        // Salvage is all or nothing: if reading stops at a bad row, loadEntries() empties the map
        // and salvaged_ stays empty.
        if (loadEntries(ignored)) salvaged_ = std::move(entries_);
        entries_.clear();
        return fail(SQLITE_CORRUPT, "integrity check failed: " + result);
    }
    if (!readOnly_ &&
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, "
                     "value TEXT NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    if (!loadEntries(failure)) {
        closeDatabase();
        return false;
    }
    return true;
}

// Rebuilds entries_ from the table. A failure at any row clears what was read so far, so callers
// never see part of a save.
bool KeyValueStore::loadEntries(Failure& failure) {
    entries_.clear();
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries", -1, &select, nullptr);
    // A read-only save made before the table existed simply holds nothing.
    if (rc != SQLITE_OK && readOnly_ && std::string(sqlite3_errmsg(db_)).find("no such table") == 0)
        return true;
    if (rc != SQLITE_OK) {
        failure.code = sqlite3_extended_errcode(db_) & 0xff;
        failure.message = sqlite3_errmsg(db_);
        return false;
    }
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
            // The row stays in the file, since commits touch only pending keys; it is merely
            // invisible to this session until the key is written or deleted.
            continue;
        }
        entries_[key] = Entry{k, value};
    }
    if (rc != SQLITE_DONE) {
        failure.code = sqlite3_extended_errcode(db_) & 0xff;
        failure.message = sqlite3_errmsg(db_);
        entries_.clear();
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

void KeyValueStore::closeDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Expects the database to be closed. Returns false, with the warning already logged, when the main
// file cannot be renamed; the file then stays where it was.
bool KeyValueStore::setAside(const std::string& reason) {
    std::string base = path_ + ".damaged-" + timestamp();
    std::string name = base;
    std::error_code ec;
    // The timestamp has a resolution of one second, so a second damaged file within that second
    // gets "-1", the next "-2".
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    fs::rename(path_, name, ec);
    if (ec) {
        Log::warning("%s: %s, and it cannot be moved aside (%s); progress will not be kept this session",
                     path_.c_str(), reason.c_str(), ec.message().c_str());
        return false;
    }
    // SQLite finds these files by the database's name. They follow the damaged file because its
    // WAL may hold commits not yet in the main file, and because a leftover WAL must not meet the
    // new database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::is_regular_file(path_ + suffix, ignored)) fs::rename(path_ + suffix, name + suffix, ignored);
    }
    setAsideName_ = name;
    if (salvaged_.empty())
        Log::warning("%s: %s; kept as %s, starting with defaults", path_.c_str(), reason.c_str(), name.c_str());
    else
        Log::warning("%s: %s; kept as %s, starting with the %zu entries that could still be read", path_.c_str(),
                     reason.c_str(), name.c_str(), salvaged_.size());
    return true;
}

// With db_ null, entries_ alone serves the session: reads and writes work as usual and flush()
// drops the pending records.
void KeyValueStore::runInMemory(const std::string& why) {
    closeDatabase();
    readOnly_ = false;
    entries_.clear();
    Log::warning("%s: %s; progress will not be kept this session", path_.c_str(), why.c_str());
}

// Only empty files go; one that has gained content, perhaps from another process, is kept.
void KeyValueStore::removeCreatedFile() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::is_regular_file(path_ + suffix, ec) && fs::file_size(path_ + suffix, ec) == 0)
            fs::remove(path_ + suffix, ec);
}

// Always leaves a usable store, whatever happens to the file. The outcomes are a writable
// database, a read-only one, a fresh one beside the damaged file, or memory only.
void KeyValueStore::open() {
    const int readWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    Failure failure;
    if (isMemoryPath(path_)) {
        if (!openDatabase(readWrite, failure)) runInMemory("cannot open the store (" + failure.message + ")");
        return;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    // Recorded before opening, because the open itself may create the file. It later decides
    // whether there is a save to preserve or just an empty file to remove.
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        runInMemory(fs::is_directory(status) ? "this is a folder, not a save file"
                                             : "this is not a regular file");
        return;
    }
    fs::path parent = fs::path(path_).parent_path();
    // SQLite creates a missing file but not its folders. An error here is not checked, as the open
    // that follows then fails and reports it.
    if (!existed && !parent.empty()) fs::create_directories(parent, ec);
    if (openDatabase(readWrite, failure)) {
        if (readOnly_)
            Log::warning("%s: the save is read-only; it is read, but progress will not be kept this session",
                         path_.c_str());
        return;
    }
    if (!existed) removeCreatedFile();
    // Later attempts overwrite `failure`, while the warnings should name the original cause.
    const Failure first = failure;
    switch (first.code) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            // Only a damaged store is moved aside, so that the player can still recover it.
            if (existed && setAside("the saved data cannot be read (" + first.message + ")")) {
                if (openDatabase(readWrite, failure)) {
                    // Going through put() makes the salvaged entries pending, so the flush below
                    // writes them in one transaction; if it fails, they stay pending for later
                    // attempts.
                    for (auto& [key, entry] : salvaged_) put(key, entry.kind, entry.value);
                    salvaged_.clear();
                    flush();
                    return;
                }
                removeCreatedFile();
                runInMemory("cannot create a new save (" + failure.message + ")");
            } else if (!existed) {
                runInMemory("cannot open the save (" + first.message + ")");
            } else {
                // setAside() has already logged its warning, so the state is reset here without
                // runInMemory(), which would log another.
                closeDatabase();
                entries_.clear();
            }
            return;
        // Reached only after the lock wait has run out. The session starts empty, without the
        // read-only attempt made for other errors.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            runInMemory("the save is locked by another program (" + first.message + ")");
            return;
        default:
            break;
    }
    // Full disk, I/O error, no permission: the save itself is fine. Reading it at least keeps the
    // player's progress in view.
    if (existed && openDatabase(SQLITE_OPEN_READONLY, failure)) {
        readOnly_ = true;
        Log::warning(
            "%s: the save cannot be opened for writing (%s); it is read, but progress will not be kept "
            "this session",
            path_.c_str(), first.message.c_str());
        return;
    }
    runInMemory("cannot open the save (" + first.message + ")");
}

// --- reads ---

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    // Converts across kinds: a stored true reads as 1 and the string "42" as 42, while "abc" gives
    // the default. A stored 3000000000 is clamped to 2147483647.
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.kind == Kind::Bool) return it->second.value == "true" ? 1 : 0;
    long long v = 0;
    if (!parseInt(it->second.value, v)) return defaultValue;
    // A value edited beyond the range of an int reads as the nearest int, never as a wrapped one.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// A number counts as true unless it is 0. The string "true" is not a boolean entry and fails to
// parse as a number, so it gives the default.
bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.kind == Kind::Bool) return it->second.value == "true";
    long long v = 0;
    if (!parseInt(it->second.value, v)) return defaultValue;
    return v != 0;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    // Any kind is returned as its stored text: 7 gives "7" and a boolean gives "true" or "false".
    auto it = entries_.find(key);
    return it == entries_.end() ? defaultValue : it->second.value;
}

// --- writes ---

void KeyValueStore::put(const std::string& key, Kind kind, std::string value) {
    // Each key has one pending record, and the latest replaces it: a hundred writes to a key
    // within a frame commit one row, and a write after a delete cancels the delete.
    Entry entry{kind, std::move(value)};
    entries_[key] = entry;
    pending_[key] = Pending{false, std::move(entry)};
    armFrameHook();
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    put(key, Kind::Int, std::to_string(value));
}
void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    put(key, Kind::Bool, value ? "true" : "false");
}
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    put(key, Kind::String, value);
}

// The deletion is recorded even for a key this store does not know, since another process may have
// added it to the file after it was loaded.
void KeyValueStore::deleteValueForKey(const std::string& key) {
    entries_.erase(key);
    pending_[key] = Pending{true, Entry{Kind::String, ""}};
    armFrameHook();
}

void KeyValueStore::armFrameHook() {
    // Without a director nothing flushes by itself; the writes wait for an explicit flush() or the
    // destructor.
    if (!Director::hasInstance()) return;
    Director::getInstance()->addEndOfFrameHook(&frameHook, this);
    hookArmed_ = true;
}

void KeyValueStore::frameHook(void* context) {
    auto* store = static_cast<KeyValueStore*>(context);
    if (store->isDirty()) store->flush();
}

// Writes all pending records or none, and leaves pending_ untouched, so flush() can try the same
// batch again.
bool KeyValueStore::commit(std::string& error) {
    auto failed = [&] {
        error = sqlite3_errmsg(db_);
        return false;
    };
    // IMMEDIATE takes the write lock up front, so waiting for another process happens here and not
    // halfway through the batch.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)",
                                 -1, &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const Pending& p = it->second;
        sqlite3_stmt* stmt = p.erase ? erase : upsert;
        // A statement that has been stepped must be reset before it takes new values. Every
        // parameter it uses is bound again, so nothing carries over from the previous key.
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!p.erase) {
            // kindName() returns string literals, which outlive the statement, so SQLite need not
            // copy them.
            sqlite3_bind_text(stmt, 2, kindName(static_cast<int>(p.entry.kind)), -1, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 3, p.entry.value.c_str(), static_cast<int>(p.entry.value.size()),
                              SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    // A failed COMMIT can leave the transaction open, whereas some errors make SQLite roll back by
    // itself. The autocommit test below tells these apart, so ROLLBACK runs only inside an open
    // transaction.
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) error = sqlite3_errmsg(db_);
    // The error reported is the one of the failing step, not the rollback's.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool KeyValueStore::flush() {
    if (pending_.empty()) return true;
    // These writes have nowhere to go. Dropping them keeps pending_ from growing all session, and
    // the values remain readable in entries_.
    if (!db_ || readOnly_) {
        pending_.clear();
        return false;
    }
    // The gap is counted in calls, not in time. The destructor ignores it because there will be no
    // later attempt.
    if (skipAttempts_ > 0 && !destroying_) {
        --skipAttempts_;
        return false;
    }
    std::string error;
    if (commit(error)) {
        pending_.clear();
        // Skipped for a memory database, which has no file to copy.
        if (g_commitObserver && !isMemoryPath(path_)) g_commitObserver(path_);
        if (failureReported_) Log::info("%s: the save is written again", path_.c_str());
        failureReported_ = false;
        backoff_ = 1;
        skipAttempts_ = 0;
        return true;
    }
    if (!failureReported_) {
        Log::error(
            "%s: writing the save failed (%s); progress is kept in memory and written once the save takes "
            "it again",
            path_.c_str(), error.c_str());
        failureReported_ = true;
    }
    // If every attempt fails, the gaps are 1, 2, 4 and so on up to 256 skipped calls: calls 1, 3,
    // 6 and 11 try to commit and those between return at once. A success resets the gap to 1.
    skipAttempts_ = backoff_;
    backoff_ = std::min(backoff_ * 2, kMaxBackoff);
    return false;
}

}  // namespace engine

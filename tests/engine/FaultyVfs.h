/*
 * Wraps SQLite's default file system so that reads, writes or opens can be made to fail on demand.
 * Constructing the object registers a copy of the real file system as the new default, with only
 * its open function replaced. Each file opened through it is a small wrapper followed in memory by
 * the real file, and its method table forwards every call to the real one unless the current fault
 * steps in. The object must exist before a database is opened and must outlive every connection
 * opened through it, since those connections use its tables.
 */
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace cooktest {

// An SQLite file system over the default one that can be told to fail as a full disk, a failing
// disk or a read-only file would, so that the store's handling of each can be tested without
// filling a disk or dropping root's rights. Installed as the default for the life of the object.
class FaultyVfs {
public:
    // DiskFull acts on writes and ReadError on reads, also for files already open. ReadOnly is
    // looked at only while a main database is being opened, so it has to be set before that.
    enum class Fault { None, DiskFull, ReadError, ReadOnly };

    FaultyVfs() {
        // A null name asks for the current default, which is kept for forwarding and for restoring
        // later.
        real_ = sqlite3_vfs_find(nullptr);
        // Copying the whole structure leaves every function not replaced below pointing at the
        // real one.
        vfs_ = *real_;
        // SQLite allocates this many bytes for each open file, so it must cover the wrapper and
        // the real file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "cook-faulty";
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyVfs::open;
        instance() = this;
        // The 1 makes this the default, so code that names no file system picks it up unchanged.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the real one again with 1 makes it the default once more.
        sqlite3_vfs_register(real_, 1);
        instance() = nullptr;
    }
    // SQLite holds the address of vfs_ and its pAppData points at this object, so a copy would
    // still lead back to the first.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void set(Fault fault) { fault_ = fault; }

private:
    // SQLite sees only the base, which must stay the first member for the casts between the two
    // pointer types to work.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    // The file methods receive only a file and can't capture anything, so they find the current
    // fault through this static pointer. It tracks one object at a time.
    static FaultyVfs*& instance() {
        static FaultyVfs* current = nullptr;
        return current;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static Fault fault() { return instance() ? instance()->fault_ : Fault::None; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        auto* wrapped = reinterpret_cast<File*>(file);
        // The real file occupies the bytes just past the wrapper, within the same allocation.
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        // Journals and temporary files are still opened as asked.
        const bool readOnly = self->fault_ == Fault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB);
        // CREATE has to go along with READWRITE, because SQLite doesn't allow it together with
        // READONLY.
        if (readOnly) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        int rc = self->real_->xOpen(self->real_, name, wrapped->real, flags, outFlags);
        if (rc != SQLITE_OK) {
            // Null methods tell SQLite that there is nothing to close after a failed open.
            file->pMethods = nullptr;
            return rc;
        }
        // SQLite learns from these flags that it got less than it asked for. The pointer may be
        // null.
        if (readOnly && outFlags) *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
        // Starting from the real table carries over its version number, which decides below which
        // optional methods are replaced.
        self->methods_ = *wrapped->real->pMethods;
        self->methods_.xClose = [](sqlite3_file* f) {
            int result = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return result;
        };
        self->methods_.xRead = [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
            // The fault is read at each call, so a change takes effect on the next read.
            if (fault() == Fault::ReadError) return SQLITE_IOERR_READ;
            return real(f)->pMethods->xRead(real(f), out, amount, offset);
        };
        self->methods_.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            if (fault() == Fault::DiskFull) return SQLITE_FULL;
            return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        };
        self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        self->methods_.xSync = [](sqlite3_file* f, int flags) {
            return real(f)->pMethods->xSync(real(f), flags);
        };
        self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        self->methods_.xLock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xLock(real(f), lock);
        };
        self->methods_.xUnlock = [](sqlite3_file* f, int lock) {
            return real(f)->pMethods->xUnlock(real(f), lock);
        };
        self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // Version 2 of the table adds the shared memory methods that write-ahead logging uses; a
        // lower version doesn't have these fields.
        if (self->methods_.iVersion >= 2) {
            self->methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                        void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            };
            self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            self->methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
                return real(f)->pMethods->xShmUnmap(real(f), remove);
            };
        }
        if (self->methods_.iVersion >= 3) {
            self->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                // No memory mapping: every read goes through xRead, where faults are injected.
                (void)f;
                (void)offset;
                (void)amount;
                *out = nullptr;
                // Success with a null pointer means that no mapping is available, and SQLite then
                // falls back to ordinary reads.
                return SQLITE_OK;
            };
            self->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), offset, p);
            };
        }
        file->pMethods = &self->methods_;
        return SQLITE_OK;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    Fault fault_ = Fault::None;
};

}  // namespace cooktest

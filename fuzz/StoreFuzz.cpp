// The store's open path over any bytes as the save file: it opens, sets aside or refuses it, and a
// write and a reopen then work. Each input gets a fresh folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {
fs::path g_folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    // In memory when the system has a memory file system: every input writes a few files.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_folder = base / ("cook-store-fuzz-" + std::to_string(::getpid()));
    engine::KeyValueStore::setLockWaitMilliseconds(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(g_folder, ec);
    fs::create_directories(g_folder);
    const std::string path = (g_folder / "store.sqlite3").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::KeyValueStore::whyNotASave(path);
    engine::KeyValueStore::setDatabasePath(path);
    bool committed = false;
    {
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        store.getIntegerForKey("USER_GOLD", 0);
        store.getStringForKey("UNLOCK_LEVEL", "0");
        store.setIntegerForKey("USER_GOLD", 50);
        committed = store.flush() && store.isPersistent();
        engine::KeyValueStore::destroyInstance();
    }
    if (committed && engine::KeyValueStore::getInstance().getIntegerForKey("USER_GOLD", 0) != 50)
        __builtin_trap();  // a committed write was lost
    engine::KeyValueStore::destroyInstance();
    fs::remove_all(g_folder, ec);
    return 0;
}

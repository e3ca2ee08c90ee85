#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds and reads the files that ship beside the program. Relative names are looked up in the
// search paths (each relative to the resource root unless absolute), then in the resource root.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Relative folders are taken from the working folder and kept absolute.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return root_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // A file name taken from a data file must stay below the data folder: false, with the reason,
    // for an absolute path or one whose ".." climbs out of the folder.
    static bool isDataPath(const std::string& name, std::string& why);
    // The full path of an existing file, or "" when it is found nowhere. A relative name that
    // climbs out of the data folder is found nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Whole-file reads; false (and an empty result) when the file cannot be read. Files larger
    // than the size limit are refused with an error naming the file and its size.
    bool getContents(const std::string& filename, std::string& out) const;
    // Reads a file given by its path (not looked up): false with a reason when it is not a regular
    // file, cannot be read or holds more than `maxBytes`. Reads never grow past the limit, whatever
    // the file claims (a device, a file that grows while it is read).
    static bool readFile(const std::string& path, std::string& out, std::uintmax_t maxBytes,
                         std::string& error);
    // The largest file the game reads whole (64 MiB by default; nothing it ships comes close).
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 64u << 20;
    void setMaxFileBytes(std::uintmax_t bytes) { maxFileBytes_ = bytes; }
    std::uintmax_t getMaxFileBytes() const { return maxFileBytes_; }
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;

    // The folder for the player's own files: $XDG_DATA_HOME/cookmatch (or ~/.local/share/cookmatch)
    // unless set. It is created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    void purgeCachedEntries() const {
        cache_.clear();
        contents_.clear();
    }
    // Keeps every file read whole in memory and answers later reads of it from there: for a
    // process that plays the same content over and over (the estimator's workers) and never sees
    // it change. Off by default; turning it off forgets what was kept.
    void setKeepsContents(bool keep);

private:
    FileUtils();
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::uintmax_t maxFileBytes_ = kDefaultMaxFileBytes;
    mutable std::unordered_map<std::string, std::string> cache_;
    bool keepsContents_ = false;
    mutable std::unordered_map<std::string, std::string> contents_;
};

}  // namespace engine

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

    // The full path of an existing file, or "" when it is found nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Whole-file reads; false (and an empty result) when the file cannot be read.
    bool getContents(const std::string& filename, std::string& out) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;

    // The folder for the player's own files: $XDG_DATA_HOME/cookmatch (or ~/.local/share/cookmatch)
    // unless set. It is created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);

    void purgeCachedEntries() const { cache_.clear(); }

private:
    FileUtils();
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> cache_;
};

}  // namespace engine

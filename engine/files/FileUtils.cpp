/*
 * Turns a name into the full path of an existing regular file and reads that file whole, within a
 * size limit. Reads by name go through fullPathForFilename() and then readFile(); the string and
 * byte variants sit on top of getContents(). Two caches help: cache_ maps names to paths and is
 * emptied whenever the root or the search paths change, while contents_ is keyed by full path and
 * so survives such changes. Const methods write to both without locking, so calls must not overlap
 * between threads.
 */
#include "engine/files/FileUtils.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

#ifndef COOK_DEFAULT_CONTENT_DIR
#define COOK_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error code overload makes a failed lookup count as "no file" instead of throwing.
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    // An empty folder adds no slash: "/" + name would turn a relative name into an absolute one.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    setResourceRoot(COOK_DEFAULT_CONTENT_DIR);
}

void FileUtils::setResourceRoot(const std::string& directory) {
    // Kept absolute: full paths handed out are read again through the same lookup, which would
    // put a relative root in front of them a second time.
    std::error_code ec;
    fs::path absolute = directory.empty() ? fs::path() : fs::absolute(directory, ec);
    // An empty root stays empty, which leaves names relative to the working folder. If no absolute
    // path can be formed, the folder is kept as it was given.
    root_ = ec || directory.empty() ? directory : absolute.lexically_normal().string();
    cache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    // A name resolved earlier might now be found in a different folder.
    cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
    cache_.clear();
}

bool FileUtils::isDataPath(const std::string& name, std::string& why) {
    const fs::path path(name);
    if (path.is_absolute()) {
        why = "an absolute path (data files name files below the data folder)";
        return false;
    }
    // Normalising first folds inner ".." steps, so only those that really leave the folder remain
    // at the front: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
    // This works on the text alone; the disk is not consulted.
    const fs::path normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        why = "a path that climbs out of the data folder with \"..\"";
        return false;
    }
    why.clear();
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    std::string why;
    // Absolute names skip this check because full paths returned from here are passed back in for
    // reading.
    if (filename.front() != '/' && !isDataPath(filename, why)) return "";
    // A hit is answered without looking at the disk again, until one of the calls that clear the
    // cache.
    auto cached = cache_.find(filename);
    if (cached != cache_.end()) return cached->second;
    std::string found;
    if (filename.front() == '/') {
        if (isRegularFile(filename)) found = filename;
    } else {
        // The first search path holding the file wins, so order decides which of two files with
        // the same name is used; the root itself comes last.
        for (const std::string& sp : searchPaths_) {
            std::string dir = (!sp.empty() && sp.front() == '/') ? sp : joinPath(root_, sp);
            std::string candidate = joinPath(dir, filename);
            if (isRegularFile(candidate)) {
                found = candidate;
                break;
            }
        }
        if (found.empty()) {
            std::string candidate = joinPath(root_, filename);
            if (isRegularFile(candidate)) found = candidate;
        }
    }
    // Only hits are cached: content can appear later (tests write fixtures).
    if (!found.empty()) cache_.emplace(filename, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::getContents(const std::string& filename, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    if (keepsContents_) {
        // The size limit was applied when the file was first read; a kept copy is not measured
        // again.
        if (auto kept = contents_.find(path); kept != contents_.end()) {
            out = kept->second;
            return true;
        }
    }
    std::string error;
    if (readFile(path, out, maxFileBytes_, error)) {
        if (keepsContents_) contents_.emplace(path, out);
        return true;
    }
    Log::error("%s: %s", filename.c_str(), error.c_str());
    return false;
}

void FileUtils::setKeepsContents(bool keep) {
    keepsContents_ = keep;
    if (!keep) contents_.clear();
}

bool FileUtils::readFile(const std::string& path, std::string& out, std::uintmax_t maxBytes,
                         std::string& error) {
    out.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error = "no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = fs::is_directory(status) ? "a folder, not a file" : "not a regular file; not read";
        return false;
    }
    auto tooLarge = [&](std::uintmax_t size) {
        error = "the file holds " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maxBytes) + " that are read; not read";
        return false;
    };
    const std::uintmax_t size = fs::file_size(path, ec);
    // An early refusal that saves reading a file known to be too large. If the size cannot be
    // told, the limit inside the loop decides.
    if (!ec && size > maxBytes) return tooLarge(size);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    // Read in pieces up to one byte past the limit, so that a file that grows meanwhile is caught.
    char buffer[1 << 16];
    while (in) {
        // The last read normally comes up short and ends the loop, but gcount() still gives the
        // bytes it delivered: 70,000 bytes arrive as 65,536 and then 4,464.
        in.read(buffer, sizeof buffer);
        out.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each piece, so memory use exceeds the limit by no more than one buffer.
        // The true size is unknown here, hence the message reports one byte over the limit.
        if (out.size() > maxBytes) {
            out.clear();
            return tooLarge(maxBytes + 1);
        }
    }
    // Reaching the end also sets the stream's fail bit, so only bad() tells a real read error from
    // a normal finish.
    if (in.bad()) {
        out.clear();
        error = "cannot be read";
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    getContents(filename, out);
    return out;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string s = getStringFromFile(filename);
    // Copied whole: pictures run to megabytes, read again for every level.
    std::vector<std::uint8_t> bytes(s.size());
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (!s.empty()) std::memcpy(bytes.data(), s.data(), s.size());
    return bytes;
}

std::string FileUtils::getWritablePath() const {
    std::string dir = writablePath_;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            dir = joinPath(xdg, "cookmatch");
        else if (home && *home)
            dir = joinPath(joinPath(home, ".local/share"), "cookmatch");
        else
            dir = "cookmatch-data";
    }
    std::error_code ec;
    // Tried on every call, so a folder deleted while the program runs is made again. A failure is
    // only logged and the path is still returned, so callers must expect writing to fail.
    fs::create_directories(dir, ec);
    if (ec) Log::warning("cannot create the data folder %s: %s", dir.c_str(), ec.message().c_str());
    // Ends in a slash so that callers can append a file name directly; dir cannot be empty by now.
    return dir.back() == '/' ? dir : dir + "/";
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = directory;
}

}  // namespace engine

/*
 * Gives a test its own writable copy of the content folder, so that it can damage files and leave
 * the source tree as it was. The constructor copies everything into a new temporary folder, the
 * edit methods take names relative to that folder, and the destructor deletes it, so the object
 * must outlive every run that reads path().
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cooktest {

// A copy of the shipped content, removed at the end.
class ContentCopy {
public:
    static std::filesystem::path shipped() { return std::filesystem::path(COOK_SOURCE_DIR) / "content"; }
    ContentCopy() {
        // mkdtemp writes the unique name over the six X in place, so it needs a mutable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "cook-art-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        std::filesystem::copy(shipped(), path_, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two objects with one path would delete the folder under each other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // Replaces the first `from` in a file with `to`; false when `from` is not there.
    bool replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::ifstream in(path_ / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const auto at = s.find(from);
        if (at == std::string::npos) return false;
        s.replace(at, from.size(), to);
        std::ofstream(path_ / file, std::ios::binary | std::ios::trunc) << s;
        return true;
    }
    void write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((path_ / file).parent_path());
        std::ofstream(path_ / file, std::ios::binary | std::ios::trunc) << text;
    }
    void remove(const std::string& file) const { std::filesystem::remove(path_ / file); }
    void copyOver(const std::string& from, const std::string& to) const {
        std::filesystem::copy_file(path_ / from, path_ / to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace cooktest

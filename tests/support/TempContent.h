#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace cooktest {

// A scratch resource root: files written into it are what the game's file lookup finds while it
// lives. The previous root and search paths come back when it goes.
class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("cook-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        oldRoot_ = files.getResourceRoot();
        oldSearchPaths_ = files.getSearchPaths();
        files.setSearchPaths({});
        files.setResourceRoot(root_.string());
    }
    ~TempContent() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(oldRoot_);
        files.setSearchPaths(oldSearchPaths_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    void remove(const std::string& relative) const {
        std::filesystem::remove(root_ / relative);
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::string oldRoot_;
    std::vector<std::string> oldSearchPaths_;
};

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) lines.push_back(line);
        });
    }
    ~LogCapture() { engine::Log::resetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& fragment) const {
        for (const std::string& line : lines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace cooktest

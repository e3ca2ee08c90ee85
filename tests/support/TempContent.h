#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"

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
        makeParent(relative);
        unlink(relative);
        std::ofstream(root_ / relative, std::ios::binary) << text;
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    void file(const std::string& relative, const std::string& bytes) const { write(relative, bytes); }
    // Makes the shipped content's file, or every file below the shipped folder, part of this root
    // (as links, where the root has no file of that name yet). Writing a file here later replaces
    // its link, never the shipped file.
    void shipped(const std::string& relative) const {
        const std::filesystem::path source = std::filesystem::path(COOK_SOURCE_DIR) / "content" / relative;
        std::error_code ec;
        if (std::filesystem::is_directory(source, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(source, ec))
                if (entry.is_regular_file())
                    shipped(
                        (std::filesystem::path(relative) / entry.path().lexically_relative(source)).string());
            return;
        }
        if (std::filesystem::exists(root_ / relative, ec)) return;
        makeParent(relative);
        std::filesystem::create_symlink(source, root_ / relative, ec);
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    void remove(const std::string& relative) const {
        std::filesystem::remove(root_ / relative);
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    const std::filesystem::path& root() const { return root_; }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    // A PNG whose pixel (x, y), top row first, has the colour `paint` gives (RGBA).
    void image(const std::string& name, int width, int height,
               const std::function<std::uint32_t(int x, int y)>& paint) const {
        engine::Image img(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t c = paint(x, y);
                std::uint8_t* p = img.pixel(x, y);
                p[0] = c >> 24, p[1] = (c >> 16) & 255, p[2] = (c >> 8) & 255, p[3] = c & 255;
            }
        makeParent(name);
        unlink(name);
        img.savePng(path(name));
        engine::FileUtils::getInstance().purgeCachedEntries();
    }
    void solid(const std::string& name, int width, int height, std::uint32_t rgba) const {
        image(name, width, height, [rgba](int, int) { return rgba; });
    }

private:
    void unlink(const std::string& name) const {
        std::error_code ec;
        if (std::filesystem::is_symlink(root_ / name, ec)) std::filesystem::remove(root_ / name, ec);
    }
    void makeParent(const std::string& name) const {
        std::filesystem::create_directories((root_ / name).parent_path());
    }
    std::filesystem::path root_;
    std::string oldRoot_;
    std::vector<std::string> oldSearchPaths_;
};

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::Log::resetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& fragment) const { return count(fragment) > 0; }
    int count(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : lines)
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace cooktest

#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"

namespace cooktest {

// A throw-away resource root: tests write the images and files they need into it. The previous
// root comes back when it goes.
class TempContent {
public:
    TempContent() {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() /
                ("cook-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::create_directories(root_);
        previous_ = engine::FileUtils::getInstance().getResourceRoot();
        engine::FileUtils::getInstance().setResourceRoot(root_.string());
    }
    ~TempContent() {
        engine::FileUtils::getInstance().setResourceRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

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
        img.savePng(path(name));
    }
    void solid(const std::string& name, int width, int height, std::uint32_t rgba) const {
        image(name, width, height, [rgba](int, int) { return rgba; });
    }
    void file(const std::string& name, const std::string& bytes) const {
        makeParent(name);
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

private:
    void makeParent(const std::string& name) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path root_;
    std::string previous_;
};

// Collects log lines while it exists.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::Log::resetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : lines)
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace cooktest

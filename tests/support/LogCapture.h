#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace cooktest {

// Collects the log lines written while it exists (instead of printing them).
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back(line);
            levels.push_back(level);
        });
    }
    ~LogCapture() { engine::Log::resetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines contain `text`.
    int count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;
};

}  // namespace cooktest

#pragma once

#include <cstdio>
#include <string>

// Where the desktop stand-ins of the analytics services write: one JSON object per line,
// {"time":…,"name":…,"key":…,"value":…}, appended to "analytics.log" in the player's data folder.
// Each line is flushed as it is written, so a killed game loses at most the line being written.
class CookAnalyticsLog {
public:
    static CookAnalyticsLog& getInstance();
    static void destroyInstance();
    // "analytics.log" in the player's data folder.
    static std::string defaultPath();

    // The file for the next line (closes the one open now); "" records nothing.
    void setPath(const std::string& path);
    const std::string& getPath() const { return path_; }

    void append(const std::string& name, const std::string& key, int value);
    void append(const std::string& name, const std::string& key, const std::string& value);

private:
    CookAnalyticsLog();
    ~CookAnalyticsLog();
    void write(const std::string& line);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

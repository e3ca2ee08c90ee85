/*
 * Turns analytics events into JSON lines and appends them to a file that is opened at the first
 * event, not at construction. Both append overloads build the text with line() and hand it to
 * write(), which owns the opening, the one-time failure warning and the flush. The path can be
 * changed at any moment; the next event then goes to the new file.
 */
#include "Classes/app/CookAnalyticsLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

CookAnalyticsLog* g_log = nullptr;

// Uses the director's clock while there is a director, so that events share the game's time, and
// the system clock otherwise.
double now() {
    if (engine::Director::hasInstance()) return engine::Director::getInstance()->getClock().now();
    return engine::SystemClock().now();
}

// The caller passes a function that writes the value, so an integer becomes a bare JSON number and
// a string a quoted one, as in {"time":12.5,"name":"a","key":"b","value":3}. The writer escapes
// line breaks and zero bytes inside strings, which keeps an event on one line and lets write() use
// fputs.
template <class Value>
std::string line(const std::string& name, const std::string& key, Value&& writeValue) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writer.Double(now());
    writer.Key("name");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("key");
    writer.String(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
    writer.Key("value");
    writeValue(writer);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

CookAnalyticsLog& CookAnalyticsLog::getInstance() {
    if (!g_log) g_log = new CookAnalyticsLog;
    return *g_log;
}

// Deleting the instance closes its file. A later getInstance starts again with the default path,
// not with one given to setPath before.
void CookAnalyticsLog::destroyInstance() {
    delete g_log;
    g_log = nullptr;
}

std::string CookAnalyticsLog::defaultPath() {
    return engine::FileUtils::getInstance().getWritablePath() + "analytics.log";
}

CookAnalyticsLog::CookAnalyticsLog() : path_(defaultPath()) {}

CookAnalyticsLog::~CookAnalyticsLog() {
    if (file_) std::fclose(file_);
}

void CookAnalyticsLog::setPath(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    // A new path deserves a new attempt, even if the previous one could not be opened.
    failed_ = false;
    path_ = path;
}

void CookAnalyticsLog::append(const std::string& name, const std::string& key, int value) {
    write(line(name, key, [&](auto& writer) { writer.Int(value); }));
}

void CookAnalyticsLog::append(const std::string& name, const std::string& key, const std::string& value) {
    write(line(name, key, [&](auto& writer) {
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }));
}

void CookAnalyticsLog::write(const std::string& text) {
    // An empty path turns recording off without a warning.
    if (path_.empty()) return;
    // After one failed attempt the flag stops further tries, so events do not each cost an open
    // and a warning until setPath clears it.
    if (!file_ && !failed_) {
        // Append mode keeps the lines of earlier runs.
        file_ = std::fopen(path_.c_str(), "a");
        if (!file_) {
            // Analytics never stop the game; say it once.
            failed_ = true;
            engine::Log::warning("%s: cannot open the analytics log (%s); events are not recorded",
                                 path_.c_str(), std::strerror(errno));
        }
    }
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

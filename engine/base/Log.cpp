/*
 * Formats log lines and sends them to the installed sink, or to stderr when there is none. The
 * printf-style calls go through vwrite, which formats the text and hands it to Log::write, the one
 * place where lines leave. The sink and the minimum level are process-wide and built on first use.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

LogLevel& minimum() {
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void vwrite(LogLevel level, const char* format, va_list args) {
    // Checked before formatting, so a dropped line costs little; write() checks again for lines
    // passed to it directly.
    if (level < minimum()) return;
    char buffer[2048];
    // Longer text is cut to 2047 characters plus the terminating zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    Log::write(level, buffer);
}

}  // namespace

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::resetSink() { sink() = nullptr; }
void Log::setMinimumLevel(LogLevel level) { minimum() = level; }
LogLevel Log::minimumLevel() { return minimum(); }

void Log::write(LogLevel level, const std::string& line) {
    if (level < minimum()) return;
    if (sink()) {
        // A sink gets the bare line, without the level tag or line break that stderr gets.
        sink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

// A macro because va_start must stand in the variadic function itself; it relies on the parameter
// being named format.
#define ENGINE_LOG_BODY(level)          \
    va_list args;                       \
    va_start(args, format);             \
    vwrite(level, format, args);        \
    va_end(args)

void Log::debug(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Debug); }
void Log::info(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Info); }
void Log::warning(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Warning); }
void Log::error(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Error); }

#undef ENGINE_LOG_BODY

}  // namespace engine

#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The one logger of the process. Lines go to stderr by default; tests and tools install a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void setSink(Sink sink);
    static void resetSink();
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();

    static void write(LogLevel level, const std::string& line);
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace engine

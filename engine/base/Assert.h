#pragma once

#include <functional>

namespace engine {

// Broken invariants are reported, not fatal: the hook logs "Assert failed: <message>" and
// "<file> function:<function> line:<line>", then calls the installed handler (tests fail on it).
class Assert {
public:
    using Handler = std::function<void(const char* message, const char* file, const char* function, int line)>;

    static void fail(const char* message, const char* file, const char* function, int line);
    static void setHandler(Handler handler);
    static int failureCount();
    static void resetFailureCount();
};

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                                            \
    do {                                                                             \
        if (!(condition)) ::engine::Assert::fail(message, __FILE__, __func__, __LINE__); \
    } while (0)

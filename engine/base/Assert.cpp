/*
 * Counts and logs a failed check before calling the handler, so both are done even if the handler
 * throws.
 */
#include "engine/base/Assert.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Assert::Handler& handler() {
    // Built on first use, so a check that fails during static initialisation still finds it; empty
    // means no handler.
    static Assert::Handler h;
    return h;
}
int& failures() {
    static int count = 0;
    return count;
}
}  // namespace

void Assert::fail(const char* message, const char* file, const char* function, int line) {
    ++failures();
    Log::error("Assert failed: %s", message);
    Log::error("%s function:%s line:%d", file, function, line);
    if (handler()) handler()(message, file, function, line);
}

void Assert::setHandler(Handler h) { handler() = std::move(h); }
int Assert::failureCount() { return failures(); }
void Assert::resetFailureCount() { failures() = 0; }

}  // namespace engine

#pragma once

namespace cooktest {

// While one exists, engine assertions are counted but do not fail the test.
class AssertGuard {
public:
    AssertGuard() { ++depth(); }
    ~AssertGuard() { --depth(); }
    AssertGuard(const AssertGuard&) = delete;
    AssertGuard& operator=(const AssertGuard&) = delete;

    static bool allowed() { return depth() > 0; }
    static void resetAllowed() { depth() = 0; }

private:
    static int& depth() {
        static int d = 0;
        return d;
    }
};

}  // namespace cooktest

// Test entry point: an engine assertion during a test fails that test, unless the test expects it.
#include <gtest/gtest.h>

#include "engine/base/Assert.h"
#include "support/AssertGuard.h"

namespace {

class AssertListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        engine::Assert::resetFailureCount();
        cooktest::AssertGuard::resetAllowed();
    }
    void OnTestEnd(const testing::TestInfo&) override {}
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Assert::setHandler([](const char* message, const char* file, const char* function, int line) {
        if (cooktest::AssertGuard::allowed()) return;
        ADD_FAILURE_AT(file, line) << "engine assertion in " << function << ": " << message;
    });
    testing::UnitTest::GetInstance()->listeners().Append(new AssertListener);
    return RUN_ALL_TESTS();
}

// Hostile data files: the checker and the game refuse them with the file and the place, and
// neither crashes nor hangs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "data/DataReset.h"
#include "tools/cook-check/ContentChecker.h"
#include "tools/cook-check/ContentCopy.h"

namespace {

using cooktest::ContentCopy;

std::string describe(const CheckReport& report) {
    std::string text;
    for (const CheckReport::Problem& p : report.problems()) text += "  " + p.line() + "\n";
    return text.empty() ? "  (no problems)\n" : text;
}

CheckReport check(const ContentCopy& content) {
    cooktest::DataSingletonsReset reset;
    ContentChecker checker({content.path(), true, true});
    checker.run();
    return checker.report();
}

bool reported(const CheckReport& report, const std::string& file, const std::string& text) {
    for (const CheckReport::Problem& p : report.problems())
        if (p.line().rfind(file + ": ", 0) == 0 && p.line().find(text) != std::string::npos) return true;
    return false;
}

// 150,000 "[" after a line feed, in every JSON reader's file.
TEST(HostileContent, DeeplyNestedFilesAreReportedAtTheirLineAndColumn) {
    const std::vector<std::string> files = {
        "CookLevel/1.json",
        "DocJSON/voice.json",
        "DocJSON/tutorial.json",
        "Game_UI.ExportJson",
        "CookPiece/Cook_A/Cook_A.ExportJson",
    };
    ContentCopy content;
    for (const std::string& file : files) content.write(file, "\n" + std::string(150000, '['));
    const CheckReport report = check(content);
    for (const std::string& file : files)
        EXPECT_TRUE(reported(report, file, "line 2, column 101: error: nested too deeply"))
            << file << "\n"
            << describe(report);

    // The game starts, names the level file and refuses to play it.
    cooktest::TempDir home;
    cooktest::ProgramRunner program(home.path());
    auto run = program.run({"--headless", "--data", content.path(), "--level", "1", "--frames", "5"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("CookLevel/1.json: line 2, column 101: nested too deeply"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("DocJSON/voice.json: line 2, column 101: nested too deeply"), std::string::npos)
        << run.err;
}

}  // namespace

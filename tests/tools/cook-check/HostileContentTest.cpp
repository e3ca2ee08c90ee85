// Hostile data files: the checker and the game refuse them with the file and the place, and
// neither crashes nor hangs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

// Every file the data names is read with the reader the game uses, and only below the data folder.
TEST(HostileContent, NamedFilesAreReadWithTheGamesReadersAndStayBelowTheDataFolder) {
    ContentCopy content;
    content.write("tx_jiashiPP/jiashipaopao.plist", "garbage, not particles");
    const std::string big = content.path() + "/UI/Cookother/Cook_box_select.png";
    std::filesystem::resize_file(big, 1ull << 30);  // sparse: a 1 GB file that is not a picture
    {
        // A picture that declares 8000 x 8000 pixels.
        std::string png = "\x89PNG\r\n\x1a\n";
        png += std::string("\0\0\0\x0dIHDR\0\0\x1f\x40\0\0\x1f\x40\x08\x06\0\0\0\0\0\0\0", 25);
        content.write("UI/Cookother/Cook_finger.png", png + std::string(1000, '\0'));
    }
    ASSERT_TRUE(
        content.replace("DocCSV/CookGameObj.csv", "CookPiece/Cook_C/Cook_C.ExportJson", "/etc/passwd"));
    ASSERT_TRUE(
        content.replace("Game_UI.ExportJson", "UI/Cookgame/Cook_level_plate.png", "../../outside.png"));

    const CheckReport report = check(content);
    const std::pair<const char*, const char*> expected[] = {
        {"tx_jiashiPP/jiashipaopao.plist", "is not a particle file: line 1, column 1: not valid JSON"},
        {"UI/Cookother/Cook_box_select.png",
         "cannot be read: the file holds 1073741824 bytes, more than the"},
        {"UI/Cookother/Cook_finger.png", "the image is 8000 x 8000 pixels, larger than the largest texture"},
        {"DocCSV/CookGameObj.csv",
         "row 4, column 19 (armatureFile): error: \"/etc/passwd\" is an absolute path"},
        {"Game_UI.ExportJson", "\"../../outside.png\" is a path that climbs out of the data folder"},
    };
    for (const auto& [file, text] : expected)
        EXPECT_TRUE(reported(report, file, text)) << file << "\n" << describe(report);

    // The game plays on and says what it refused.
    cooktest::TempDir home;
    cooktest::ProgramRunner program(home.path());
    auto run = program.run({"--headless", "--data", content.path(), "--level", "1", "--frames", "5"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("DocCSV/CookGameObj.csv: armatureFile \"/etc/passwd\" is an absolute path"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\"../../outside.png\" is a path that climbs out of the data folder"),
              std::string::npos)
        << run.err;
}

// Tutorial sizes no screen needs: drawn, a 200000-point text or a diagram 100000 cells wide would
// take gigabytes. The step (or, in the common file, the member) is refused at its place, and the
// level is drawn without it.
TEST(HostileContent, TutorialSizesTooLargeToDrawAreRefused) {
    ContentCopy content;
    ASSERT_TRUE(content.replace("DocJSON/tutorial_0001.json", "\"fontSize\": 30", "\"fontSize\": 200000"));
    ASSERT_TRUE(content.replace("DocJSON/tutorial.json", "\"fontSize\": 28", "\"fontSize\": 200000"));
    ASSERT_TRUE(content.replace("DocJSON/tutorial_0004.json", "\"lshuCnt\": ", "\"lshuCnt\": 10000"));
    const std::pair<const char*, const char*> expected[] = {
        {"DocJSON/tutorial_0001.json",
         "/steps/0/tapLayer/fontSize: error: must be a whole number from 1 to 1000"},
        {"DocJSON/tutorial.json", "/fontSize: error: must be a whole number from 1 to 1000"},
        {"DocJSON/tutorial_0004.json", "/steps/0/hintOverlay/picInfo/lshuCnt: error: must be a whole number"},
    };
    const CheckReport report = check(content);
    for (const auto& [file, text] : expected)
        EXPECT_TRUE(reported(report, file, text)) << file << "\n" << describe(report);

    // Levels 1 and 4 open on these steps (an overlay, a lesson with its hint); level 2's lesson
    // shows its hint in the common file's style.
    const std::pair<const char*, const char*> levels[] = {
        {"1",
         "DocJSON/tutorial_0001.json: /steps/0/tapLayer/fontSize: must be a whole number from 1 to "
         "1000; step 1 is passed over"},
        {"2",
         "DocJSON/tutorial.json: /fontSize: must be a whole number from 1 to 1000; the hint panels use "
         "the default"},
        {"4",
         "DocJSON/tutorial_0004.json: /steps/0/hintOverlay/picInfo/lshuCnt: must be a whole number from "
         "1 to 9; step 1 is passed over"},
    };
#ifdef COOK_HAVE_SDL
    for (const auto& [level, line] : levels) {
        cooktest::TempDir home;
        cooktest::ProgramRunner program(home.path());
        // SDL's video start leaves D-Bus's and the GL driver's allocations behind (see LauncherTest).
        const char* asan = std::getenv("ASAN_OPTIONS");
        program.setEnv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str());
        program.setEnv("SDL_VIDEODRIVER", "offscreen");
        // Drawn off-screen, through the loading screen and the intro to the step.
        auto run = program.run({"--data", content.path(), "--level", level, "--seed", "1", "--frames", "300",
                                "--screenshot", home.file("shot.png")});
        EXPECT_EQ(run.status, 0) << "level " << level << "\n" << run.err;
        EXPECT_NE(run.err.find(line), std::string::npos) << "level " << level << "\n" << run.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(home.file("shot.png"))) << "level " << level;
    }
#endif
}

// Level 1 opens on a lesson; with no moves to play neither the lesson nor the level can go on: both
// end, and the lose screen is what the player sees.
TEST(HostileContent, ALevelWithALessonThatCanNeverBePlayedEndsBoth) {
    ContentCopy content;
    std::string level = cooktest::readFile(content.path() + "/CookLevel/1.json");
    const std::size_t at = level.find("\"levelCondition\": ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = level.find_first_of(",}", at);
    level.replace(at, end - at, "\"levelCondition\": 0");
    content.write("CookLevel/1.json", level);
    cooktest::TempDir home;
    home.write("script.txt", "dump 400\n");
    cooktest::ProgramRunner program(home.path());
    auto run = program.run({"--headless", "--data", content.path(), "--level", "1", "--seed", "1", "--input",
                            home.file("script.txt"), "--dump", home.file("dump.jsonl")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"result\":\"lose\""), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("CookLevel/1.json: the level gives no moves or seconds to play; the level ends"),
              std::string::npos)
        << run.err;
    const std::vector<std::string> dumps = cooktest::readLines(home.file("dump.jsonl"));
    ASSERT_FALSE(dumps.empty());
    EXPECT_NE(dumps.front().find("\"on_screen\":\"none\",\"ended\":true"), std::string::npos)
        << dumps.front();
}

}  // namespace

// The checker's art checks over the shipped content and over copies of it with one fault planted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/DataReset.h"
#include "engine/render/FontCache.h"
#include "tools/cook-check/ContentChecker.h"
#include "tools/cook-check/ContentCopy.h"

namespace {

namespace fs = std::filesystem;

using cooktest::ContentCopy;
const fs::path kShipped = cooktest::ContentCopy::shipped();

// Used as the failure message of the expectations below; the placeholder text keeps an empty
// report from printing as nothing.
std::string describe(const CheckReport& report) {
    std::string text;
    for (const CheckReport::Problem& p : report.problems()) text += "  " + p.line() + "\n";
    return text.empty() ? "  (no problems)\n" : text;
}

// Runs the checker on one folder with both of its switches on. The reset object is declared before
// the checker, so it outlives it, and the caller gets its own report, which stays valid after the
// checker is gone.
CheckReport checkArt(const std::string& dir) {
    cooktest::DataSingletonsReset reset;
    ContentChecker checker({dir, true, true});
    checker.run();
    return checker.report();
}

// Counts warnings as well as errors. This is also the baseline for ArtFaults: with nothing
// reported here, the single error in a changed copy can be put down to the planted change.
TEST(ArtCheck, TheShippedContentHasEveryMovementWidgetAndPicture) {
    CheckReport report = checkArt(kShipped.string());
    EXPECT_EQ(report.problems().size(), 0u) << describe(report);
}

struct PlantedFault {
    const char* name;
    const char* file;
    const char* from;      // replaced by `to` in the file; null: the file is removed, or with `to`
    const char* to;        // given, replaced by that file of the content
    // The line begins with the file and runs through the severity word, so a match also pins where
    // the problem is placed and that it is an error.
    const char* expected;  // the start of the problem's line
};

class ArtFaults : public testing::TestWithParam<PlantedFault> {};

TEST_P(ArtFaults, AreReportedWithTheFileThatHasThem) {
    const PlantedFault& fault = GetParam();
    // A new copy for each case, so one case's change cannot show up in another's report.
    ContentCopy copy;
    // `from` has to be tested first: a text edit sets `to` as well, and would otherwise be taken
    // for a file swap. The assertion ends the case when the text to replace is no longer in the
    // content, so an outdated row fails with that reason instead of as an unreported problem.
    if (fault.from)
        ASSERT_TRUE(copy.replace(fault.file, fault.from, fault.to)) << fault.file << " lacks " << fault.from;
    else if (fault.to)
        copy.copyOver(fault.to, fault.file);
    else
        copy.remove(fault.file);
    CheckReport report = checkArt(copy.path());
    bool found = false;
    // rfind from position 0 can match only at the start of the line, which makes it a prefix test.
    for (const CheckReport::Problem& p : report.problems())
        found = found || p.line().rfind(fault.expected, 0) == 0;
    EXPECT_TRUE(found) << "expected a line starting with: " << fault.expected << "\n" << describe(report);
    // Exactly one error: a change that sets off follow-up errors fails here even when the expected
    // line was found. Warnings are not counted.
    EXPECT_EQ(report.errorCount(), 1) << describe(report);
}

// Where a problem is reported depends on who names the file. A picture used by a layout is
// reported against the layout and the widget's path in it (layout_image_missing), while one the
// game loads by itself is reported under its own path (named_picture_missing). The names become
// test names, so they use underscores and no dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtFaults,
    testing::Values(
        PlantedFault{"piece_remove_without_its_event", "CookPiece/Cook_B/Cook_B.ExportJson",
                     "\"name\": \"RemoveEnd\"", "\"name\": \"Gone\"",
                     "CookPiece/Cook_B/Cook_B.ExportJson: Cook_B/Cook_B_Remove: error: has no frame event "
                     "\"RemoveEnd\""},
        PlantedFault{"colour_ball_without_removing", "CookPiece/tx_caiqiu/tx_caiqiu.ExportJson",
                     "\"tx_caiqiu_Removing\"", "\"tx_caiqiu_Fading\"",
                     "CookPiece/tx_caiqiu/tx_caiqiu.ExportJson: tx_caiqiu: error: has no movement "
                     "\"tx_caiqiu_Removing\""},
        PlantedFault{"effect_armature_renamed", "tx_coin/Cookcoin.ExportJson", "\"name\": \"coin\"",
                     "\"name\": \"coins\"", "tx_coin/Cookcoin.ExportJson: error: has no armature \"coin\""},
        PlantedFault{"effect_file_missing", "tx_Effects/tx_award/tx_award.ExportJson", nullptr, nullptr,
                     "tx_Effects/tx_award/tx_award.ExportJson: error: "
                     "\"tx_Effects/tx_award/tx_award.ExportJson\" does not exist"},
        PlantedFault{"layout_animation_missing", "Lose_UI.ExportJson", "\"name\": \"Remove\"",
                     "\"name\": \"Out\"", "Lose_UI.ExportJson: error: has no layout animation \"Remove\""},
        PlantedFault{"layout_widget_renamed", "Paused_UI.ExportJson", "\"btn_resume\"", "\"btn_go_on\"",
                     "Paused_UI.ExportJson: error: has no widget \"btn_resume\""},
        PlantedFault{"layout_image_missing", "UI/Cookreborn/Cook_reborn_time.png", nullptr, nullptr,
                     "Reborn_UI.ExportJson: reborn_panel/reborn_box/reborn_time: error: image "
                     "\"UI/Cookreborn/Cook_reborn_time.png\" does not exist"},
        PlantedFault{"layout_broken", "Rate_UI.ExportJson", "\"root\"", "\"rot\"",
                     "Rate_UI.ExportJson: top level: error: unknown key \"rot\""},
        PlantedFault{"named_picture_missing", "UI/Cooklevel/Cook_words.png", nullptr, nullptr,
                     "UI/Cooklevel/Cook_words.png: error: the game loads this file"},
        // Cells of 34 x 38 in a picture of 336 x 50: nine glyphs, so no ":" for "+10".
        PlantedFault{"atlas_short_of_glyphs", "UI/Cookcoins_reward/Cook_coins_font.png", nullptr,
                     "UI/Cookfont/font_level.png",
                     "UI/Cookcoins_reward/Cook_coins_font.png: error: 336 x 50 holds 9 glyphs of 34 x 38; "
                     "its labels need 12"}),
    [](const testing::TestParamInfo<PlantedFault>& info) { return std::string(info.param.name); });

}  // namespace

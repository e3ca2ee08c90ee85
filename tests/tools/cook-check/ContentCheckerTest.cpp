// The content checker over the shipped data and over small broken data folders, in process and as
// the command-line program.
#include "tools/cook-check/ContentChecker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/DataReset.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;
using Severity = CheckReport::Severity;

// Built from the source folder macro, so the tests do not depend on the directory they are started
// in.
const fs::path kFixtures = fs::path(COOK_SOURCE_DIR) / "tests/fixtures/data";
// Kept as a string because a program test below looks for this exact text in the checker's
// summary.
const std::string kShippedContent = std::string(COOK_SOURCE_DIR) + "/content";

// A scratch data folder, removed at the end.
class ScratchData {
public:
    // mkdtemp writes the chosen name over the six X's in the buffer it is given, so `pattern`
    // holds the real path once the call succeeds. On failure the path is left empty.
    ScratchData() {
        std::string pattern = (fs::temp_directory_path() / "cook-check-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    // The error_code overload reports a failed removal through `ec` instead of throwing, since an
    // exception leaving a destructor would end the test program. An empty path means no folder was
    // made, so there is nothing to remove.
    ~ScratchData() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // Not copyable: two objects with the same path would both delete the folder, the first while
    // the second still uses it.
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // The base fixture with the files of one broken case laid over it.
    void fill(const std::string& brokenCase = "") const {
        // The order matters: the case's files must land on top of the base ones. A case folder
        // therefore needs to hold just the files that differ, and it can change or add a file but
        // not take one away.
        fs::copy(kFixtures / "base", path_,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (!brokenCase.empty())
            fs::copy(kFixtures / "cases" / brokenCase, path_,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Makes the parent folders first, because opening a stream does not create them. The stream is
    // a temporary, so the file is flushed and closed by the end of the statement and a check
    // started next sees all of it.
    void write(const std::string& relative, const std::string& text) const {
        fs::create_directories((fs::path(path_) / relative).parent_path());
        std::ofstream(fs::path(path_) / relative, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string; the edit loops below then stop at
    // their assertion that the text to replace was found.
    std::string read(const std::string& relative) const {
        std::ifstream in(fs::path(path_) / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A one-pixel PNG.
    void writePicture(const std::string& relative) const {
        fs::create_directories((fs::path(path_) / relative).parent_path());
        engine::Image(1, 1).savePng((fs::path(path_) / relative).string());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string describe(const CheckReport& report) {
    std::string text;
    for (const CheckReport::Problem& problem : report.problems()) text += "  " + problem.line() + "\n";
    return text.empty() ? "  (no problems)\n" : text;
}

// Status and report are taken out together so that both outlive the checker that made them.
struct Checked {
    ContentChecker::Status status;
    CheckReport report;
};

// Art checks are off unless asked for, since the base fixture comes without art and would report
// each file it names. run() must come before report(), which is why the status is stored first and
// not computed inside the returned braces.
Checked check(const std::string& dataDir, bool checkArt = false) {
    cooktest::DataSingletonsReset reset;
    ContentChecker checker({dataDir, checkArt});
    ContentChecker::Status status = checker.run();
    return {status, checker.report()};
}

// Warnings would pass here: they leave the status at kClean and do not count as errors.
TEST(ContentChecker, TheShippedContentHasNoErrors) {
    Checked result = check(kShippedContent);
    EXPECT_EQ(result.status, ContentChecker::kClean) << describe(result.report);
    EXPECT_EQ(result.report.errorCount(), 0) << describe(result.report);
}

// Stricter than the test above, as even a warning fails it. The cases below rely on this: whatever
// they report comes from the files laid over the base.
TEST(ContentChecker, TheBaseFixtureIsCleanSoEachCaseShowsOnlyItsOwnFault) {
    ScratchData data;
    data.fill();
    Checked result = check(data.path());
    EXPECT_EQ(result.status, ContentChecker::kClean);
    EXPECT_TRUE(result.report.problems().empty()) << describe(result.report);
}

// One row of the table. A problem matches when file, place and severity are equal to the row's and
// the message contains the fragment.
struct BrokenCase {
    const char* folder;  // under tests/fixtures/data/cases, laid over the base fixture
    const char* file;
    // Empty when the problem belongs to the file as a whole, such as a required key that is
    // missing and so has no row to point at.
    const char* where;
    Severity severity;
    const char* message;  // a fragment of the message
};

class BrokenData : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenData, ReportsThePlantedFaultWithItsFileAndPosition) {
    const BrokenCase& broken = GetParam();
    ScratchData data;
    data.fill(broken.folder);

    Checked result = check(data.path());

    bool found = false;
    // All four conditions must hold for the same problem; a right message at the wrong place does
    // not count. Other problems beside it are tolerated, because one planted change may cause
    // several reports.
    for (const CheckReport::Problem& problem : result.report.problems())
        found = found || (problem.file == broken.file && problem.where == broken.where &&
                          problem.severity == broken.severity &&
                          problem.message.find(broken.message) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << broken.file << ": " << broken.where << ": "
                       << (broken.severity == Severity::Error ? "error" : "warning") << ": ..."
                       << broken.message << "...\nreported:\n"
                       << describe(result.report);
    // The status follows the severity: duplicate-key is a warning, so its run must still end as
    // kClean, while flag-not-y-or-n must end as kErrors.
    EXPECT_EQ(result.status,
              broken.severity == Severity::Error ? ContentChecker::kErrors : ContentChecker::kClean);
}

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

// Places come in three forms. Tables give a row and column counted from 1 with the column's name;
// JSON files give a pointer whose indices count from 0, so /board/tiles/2/2 is the third string of
// the third row; a file that does not parse gives the line and column where parsing stopped. The
// folder names must be unique, since they also become the test names.
const BrokenCase kBrokenCases[] = {
    // Tables: flags, numbers, references, chains, line ends, required rows.
    BrokenCase{"flag-not-y-or-n", "DocCSV/CookGameObj.csv", "row 6, column 6 (canFall)", E,
               "must be \"Y\" or \"N\", not \"Yes\""},
    BrokenCase{"duplicate-key", "DocCSV/CookGameObj.csv", "row 12, column 1 (key)", W,
               "key \"C\" repeats row 4"},
    BrokenCase{"piece-merge-to-unknown", "DocCSV/CookGameObj.csv", "row 10, column 18 (mergeTo)", E,
               "\"Q\" is not a piece kind"},
    BrokenCase{"sound-not-listed", "DocCSV/CookGameObj.csv", "row 9, column 20 (removeSound)", E,
               "sound \"remove_box\" is not in DocJSON/voice.json"},
    BrokenCase{"cell-remove-to-unknown", "DocCSV/CookGrid.csv", "row 5, column 6 (removeTo)", E,
               "\"Q\" is not a cell kind"},
    BrokenCase{"cell-remove-to-loop", "DocCSV/CookGrid.csv", "row 4, column 6 (removeTo)", E,
               "the removeTo chain loops: 1 -> 2 -> 1"},
    BrokenCase{"cell-remove-by-unknown", "DocCSV/CookGrid.csv", "row 6, column 8 (removeBy)", E,
               "\"Q\" is not a piece kind"},
    BrokenCase{"removable-cell-without-successor", "DocCSV/CookGrid.csv", "row 6, column 6 (removeTo)", E,
               "must name the cell kind it becomes"},
    BrokenCase{"overlay-remove-to-unknown", "DocCSV/CookSubjoin.csv", "row 2, column 9 (removeTo)", E,
               "\"D\" is not an overlay kind"},
    BrokenCase{"crlf-line-ends", "DocCSV/CookSubjoin.csv", "row 1", E, "carriage return"},
    BrokenCase{"action-missing", "DocCSV/CookAction.csv", "", E, "the action \"CaiqiuBoom\" is missing"},
    BrokenCase{"price-not-a-number", "DocCSV/Cookconfig.csv", "row 4, column 3 (number)", E,
               "positive whole number, not \"ninety\""},
    BrokenCase{"speed-missing", "DocCSV/Cookconfig.csv", "", E, "the key \"speed\" is missing"},
    BrokenCase{"max-level-without-file", "CookLevel/3.json", "", E,
               "level 3 is offered (\"max_level\" is 3) but its file is missing"},
    // Level files: what the loader refuses.
    BrokenCase{"not-valid-json", "CookLevel/1.json", "line 7, column 15", E, "not valid JSON"},
    BrokenCase{"visible-size-missing", "CookLevel/1.json", "/board/visibleSize", E, "missing"},
    BrokenCase{"visible-size-not-positive", "CookLevel/1.json", "/board/visibleSize/height", E,
               "must be a positive integer"},
    BrokenCase{"board-over-81-cells", "CookLevel/1.json", "/board/visibleSize", E,
               "at most 81 cells, not 90"},
    BrokenCase{"layer-too-short", "CookLevel/1.json", "/board/pieces", E,
               "holds 15 strings, fewer than the 16 cells"},
    BrokenCase{"element-not-a-string", "CookLevel/2.json", "/board/tiles/2/2", E, "must be a string"},
    BrokenCase{"random-piece-without-weight", "CookLevel/1.json", "/board/pieces/0/0", E,
               "needs at least one piece kind in \"gemSpawnChance\""},
    // Level files: what the loader takes but the level cannot use.
    BrokenCase{"ragged-rows", "CookLevel/1.json", "/board/pieces/1", E, "5 strings for a board of 4 columns"},
    BrokenCase{"tile-key-unknown", "CookLevel/2.json", "/board/tiles/2/2", E, "\"Q\" is not a cell kind"},
    BrokenCase{"piece-code-unknown", "CookLevel/2.json", "/board/pieces/2/2", E, "\"Q\" is not a piece kind"},
    BrokenCase{"overlay-code-unknown", "CookLevel/2.json", "/board/subjoin/2/2", E,
               "\"C3\" is not an overlay kind"},
    BrokenCase{"limit-type-unknown", "CookLevel/1.json", "/Objective/levelTpye", E,
               "must be 1 (moves) or 2 (seconds), not 3"},
    BrokenCase{"objective-key-unknown", "CookLevel/2.json", "/Objective/target/Q", E,
               "\"Q\" is not a cell kind"},
    BrokenCase{"more-than-four-objectives", "CookLevel/2.json", "/Objective/target", E,
               "5 objectives: the screen has room for four"},
    BrokenCase{"cell-objective-out-of-reach", "CookLevel/2.json", "/Objective/target/1", E,
               "asks for 12 but the board can give at most 8"},
    BrokenCase{"spawn-key-unknown", "CookLevel/1.json", "/gemSpawnChance/Q", W,
               "\"Q\" is not a piece kind and is ignored"},
    BrokenCase{"action-chance-not-an-action", "CookLevel/2.json", "/ActionChance/LIUXING", E,
               "only \"B\" (bomb) and \"T\" (time bonus)"},
    BrokenCase{"stars-not-increasing", "CookLevel/1.json", "/levelMasteryScore3", E,
               "star scores must increase strictly: 600, 1500, 1500"},
    BrokenCase{"no-way-to-refill", "CookLevel/1.json", "/board/tiles", E, "no column is open to the top"},
    // Tutorials.
    BrokenCase{"tutorial-level-without-script", "DocJSON/tutorial.json", "/CookTutorialLevelID/1", E,
               "level 2 has no script \"DocJSON/tutorial_0002.json\""},
    BrokenCase{"text-key-unknown", "DocJSON/tutorial_0001.json", "/steps/0/tapLayer/tutorialText/0", E,
               "\"tut_bye\" is not a text of DocCSV/CookTutorial.csv"},
    BrokenCase{"grid-coord-off-board", "DocJSON/tutorial_0001.json", "/steps/0/tapLayer/GridCoord", E,
               "(1, 7) is off the board"},
    BrokenCase{"lesson-three-ones", "DocJSON/tutorial_0001.json", "/steps/1/disabledGemsArray", E,
               "3 pieces marked \"1\""},
    BrokenCase{"lesson-swap-makes-no-line", "DocJSON/tutorial_0001.json", "/steps/1/disabledGemsArray", E,
               "the lesson swap lines up nothing"},
    BrokenCase{"diagram-character-unknown", "DocJSON/tutorial_0001.json",
               "/steps/1/hintOverlay/picInfo/right/bottom/0", E, "\"Q\" is not in the \"sprite\" list"},
    BrokenCase{"script-not-valid-json", "DocJSON/tutorial_0001.json", "line 3, column 1", E,
               "not valid JSON"},
    BrokenCase{"lesson-one-one", "DocJSON/tutorial_0001.json", "/steps/1/disabledGemsArray", E,
               "1 piece marked \"1\""},
    BrokenCase{"picture-outside-the-data", "DocJSON/tutorial.json", "/sprite/A", E,
               "a path that climbs out of the data folder"},
    BrokenCase{
        "hint-text-taller-than-the-screen", "DocJSON/tutorial_0001.json", "/steps/1/hintOverlay/tutorialText",
        W, "the text is 900 bytes: its hint panel grows to 1544 points, taller than the 1280-point screen"},
    // The sound list.
    BrokenCase{"sound-missing", "DocJSON/voice.json", "/soundUrl", E, "sound \"shock\" is not listed"},
    BrokenCase{"sound-listed-twice", "DocJSON/voice.json", "/soundUrl/15/tips", W,
               "sound \"tips\" is listed again"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenData, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             // gtest accepts letters, digits and underscores in a test name, so
                             // the folder's dashes are turned into underscores: flag-not-y-or-n
                             // runs as flag_not_y_or_n.
                             std::string name;
                             for (const char* c = info.param.folder; *c; ++c) name += *c == '-' ? '_' : *c;
                             return name;
                         });

// Compares both ways, so a row whose folder is gone fails too. Anything lying in the cases folder
// counts as an entry, a stray file included.
TEST(ContentChecker, EveryCaseFolderHasARowInTheTable) {
    // A fixture folder without a row would never be checked.
    std::set<std::string> listed, folders;
    for (const BrokenCase& broken : kBrokenCases) listed.insert(broken.folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures / "cases"))
        folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders, listed);
}

// Numbers at the ends of the int range are reported with their allowed range, and the checker's
// own sums and products of them never wrap (a wrapped product once gave a false warning).
TEST(ContentChecker, NumbersOutsideTheirRangeAreReportedWithTheRange) {
    // An edit of one base fixture file. `from` must be spelled exactly as in that file, spaces and
    // line breaks included, and its first occurrence is the one replaced.
    struct Edit {
        const char* file;
        const char* from;
        const char* to;
        const char* where;
        const char* message;
    } edits[] = {
        {"DocCSV/Cookconfig.csv", "speed,7,", "speed,1000,", "row 6, column 2 (value)",
         "the speed must be from 1 to 30, not 1000"},
        {"CookLevel/1.json", "\"levelCondition\": 10", "\"levelCondition\": 2147483647",
         "/Objective/levelCondition", "the limit must be from 1 to 999 moves, not 2147483647"},
        {"CookLevel/2.json", "\"levelCondition\": 60", "\"levelCondition\": 86400",
         "/Objective/levelCondition", "the limit must be from 1 to 3600 seconds, not 86400"},
        {"CookLevel/1.json", "\"A\": 10,\n    \"B\": 10", "\"A\": 2147483647,\n    \"B\": 2147483647",
         "/gemSpawnChance/B", "the weight must be a whole number from 0 to 1000000, not 2147483647"},
        {"CookLevel/2.json", "\"B\": 3,", "\"B\": 150,", "/ActionChance/B",
         "the chance must be a whole percentage from 0 to 100, not 150"},
        {"CookLevel/1.json", "\"levelMasteryScore3\": 3000", "\"levelMasteryScore3\": 2147483647",
         "/levelMasteryScore3", "a star score must be from 1 to 100000000, not 2147483647"},
        {"CookLevel/1.json", "\"target\": 500", "\"target\": 2000000000", "/Objective/target",
         "the score must be from 1 to 100000000, not 2000000000"},
    };
    for (const Edit& edit : edits) {
        // The edits share one test, so the trace is what tells which of them a failure belongs to.
        SCOPED_TRACE(edit.message);
        // Declared inside the loop so that each edit starts from the unchanged base and the
        // out-of-range values do not pile up.
        ScratchData data;
        data.fill();
        std::string text = data.read(edit.file);
        const std::size_t at = text.find(edit.from);
        // A failed assertion leaves the whole test, so the edits after this one are not tried.
        ASSERT_NE(at, std::string::npos);
        // Cuts out exactly the length of `from` and puts `to` in its place; the two may differ in
        // length. replace() returns the changed text itself, so it can be passed straight on.
        data.write(edit.file, text.replace(at, std::strlen(edit.from), edit.to));
        Checked result = check(data.path());
        bool found = false;
        // The message has to start with the expected text, which holds the allowed range and the
        // offending number. The weight edit sets both A and B to 2147483647, whose sum no longer
        // fits an int, and looks for the report on B.
        for (const CheckReport::Problem& problem : result.report.problems())
            found =
                found || (problem.file == edit.file && problem.where == edit.where &&
                          problem.severity == Severity::Error && problem.message.rfind(edit.message, 0) == 0);
        EXPECT_TRUE(found) << describe(result.report);
    }

    // A score target 3,000,000 against a first star of 4,000,000 lights the star: 3e9 > 576 x 4e6.
    ScratchData data;
    data.fill();
    std::string text = data.read("CookLevel/1.json");
    // The target and the three stars are raised together. The stars must stay strictly increasing,
    // here 4, 5 and 6 million, or the checker would report them instead. A fragment that is not
    // found makes replace() throw, which fails the test.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"target\": 500", "\"target\": 3000000"},
             {"\"levelMasteryScore1\": 600", "\"levelMasteryScore1\": 4000000"},
             {"\"levelMasteryScore2\": 1500", "\"levelMasteryScore2\": 5000000"},
             {"\"levelMasteryScore3\": 3000", "\"levelMasteryScore3\": 6000000"}})
        text.replace(text.find(from), from.size(), to);
    data.write("CookLevel/1.json", text);
    Checked result = check(data.path());
    // Expects no warning either. Both products in the sum above, 3,000,000,000 and 2,304,000,000,
    // are beyond 2,147,483,647, the largest 32-bit int.
    EXPECT_TRUE(result.report.problems().empty()) << describe(result.report);
}

// Levels the checker used to pass although the game could never give the player a move.
TEST(ContentChecker, BoardsThatCanNeverGiveAMoveAreReported) {
    // Several replacements make up one edit. The first leaves a single cell, so there is no pair
    // to swap; a board of 2 x 2 has pairs but no run of three. Setting the weights of B and C to 0
    // leaves one colour, setting C alone to 0 leaves two.
    struct Edit {
        std::vector<std::pair<std::string, std::string>> replace;  // in CookLevel/1.json
        const char* where;
        const char* message;
    } edits[] = {
        {{{"\"width\": 4", "\"width\": 1"}, {"\"height\": 4", "\"height\": 1"}},
         "/board/tiles",
         "no two playable cells are side by side: no swap is ever possible"},
        {{{"\"width\": 4", "\"width\": 2"}, {"\"height\": 4", "\"height\": 2"}},
         "/board/tiles",
         "no three playable cells in a row or column: no line of three can ever form"},
        {{{"\"B\": 10,", "\"B\": 0,"}, {"\"C\": 10", "\"C\": 0"}},
         "/gemSpawnChance",
         "random pieces come in 1 colour: the refill lines up by itself for ever"},
        {{{"\"C\": 10", "\"C\": 0"}},
         "/gemSpawnChance",
         "random pieces come in 2 colours: the refill lines up by itself for ever"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.message);
        ScratchData data;
        data.fill();
        std::string text = data.read("CookLevel/1.json");
        // The replacements run one after another on the same text, each searching the result of
        // the one before.
        for (const auto& [from, to] : edit.replace) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        }
        data.write("CookLevel/1.json", text);
        Checked result = check(data.path());
        bool found = false;
        // One match is enough. The size edits shrink the board without touching its layers, so
        // other problems may be reported next to the expected one.
        for (const CheckReport::Problem& problem : result.report.problems())
            found =
                found || (problem.file == "CookLevel/1.json" && problem.where == edit.where &&
                          problem.severity == Severity::Error && problem.message.rfind(edit.message, 0) == 0);
        EXPECT_TRUE(found) << describe(result.report);
    }
}

// The art check: every file the data name must exist once the art is in place.
TEST(ContentChecker, ArtFilesNamedByTheDataMustExist) {
    // Works in three rounds: collect what is missing, supply all but one file and expect just that
    // one to be reported, then supply the last and expect a clean run.
    ScratchData data;
    data.fill();
    Checked withoutArt = check(data.path(), true);
    ASSERT_EQ(withoutArt.status, ContentChecker::kErrors);
    std::vector<CheckReport::Problem> missing;
    for (const CheckReport::Problem& problem : withoutArt.report.problems()) {
        // The base fixture is clean without the art check, so whatever appears with it on must be
        // about a missing file.
        EXPECT_NE(problem.message.find("does not exist"), std::string::npos) << problem.line();
        missing.push_back(problem);
    }
    // With nothing collected, the loop below would supply nothing and the later rounds would prove
    // nothing.
    ASSERT_FALSE(missing.empty());

    // Put every named file in place except one piece kind's animation; pictures and sounds get
    // what their readers look for.
    auto placeholder = [](const std::string& path) -> std::string {
        // The length test comes first because size() is unsigned: for a shorter path, size() - 4
        // would wrap to a huge position and compare() would throw.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) return "OggS";
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end. Four letters, four zeros and four letters make 12.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0)
            return std::string("RIFF\0\0\0\0WAVE", 12);
        return "{}";
    };
    // The file held back. It must be one the fixture names, which sawLeft confirms after the loop.
    const std::string left = "CookPiece/Cook_C/Cook_C.ExportJson";
    bool sawLeft = false;
    for (const CheckReport::Problem& problem : missing) {
        // The path is taken from between the first two quotes of the message, so this depends on
        // the message's wording. Without any quote, `open + 1` wraps to 0, `close` is npos as
        // well, and the assertion below stops the test.
        std::size_t open = problem.message.find('"'), close = problem.message.find('"', open + 1);
        ASSERT_NE(close, std::string::npos) << problem.line();
        std::string path = problem.message.substr(open + 1, close - open - 1);
        // Tested before the file types, so that this file is noted but not written.
        if (path == left)
            sawLeft = true;
        else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
            data.writePicture(path);
        else
            data.write(path, placeholder(path));
    }
    ASSERT_TRUE(sawLeft) << describe(withoutArt.report);
    Checked oneMissing = check(data.path(), true);
    ASSERT_EQ(oneMissing.report.problems().size(), 1u) << describe(oneMissing.report);
    // Compares the whole line, which fixes its format: file, place, severity and message, joined
    // by a colon and a space.
    EXPECT_EQ(
        oneMissing.report.problems()[0].line(),
        "DocCSV/CookGameObj.csv: row 4, column 19 (armatureFile): error: \"" + left + "\" does not exist");

    data.write(left, "{}");
    EXPECT_EQ(check(data.path(), true).status, ContentChecker::kClean);
}

// Covers a path that does not exist and one that is a file. Both must end in a single problem that
// carries the folder itself and no place, with no further report for each file that could not be
// opened under it.
TEST(ContentChecker, AFolderThatCannotBeReadIsUnreadable) {
    ScratchData data;
    data.write("plain-file", "not a folder");
    for (const std::string& dir : {data.path() + "/absent", data.path() + "/plain-file"}) {
        Checked result = check(dir);
        EXPECT_EQ(result.status, ContentChecker::kUnreadable) << dir;
        ASSERT_EQ(result.report.problems().size(), 1u) << describe(result.report);
        EXPECT_EQ(result.report.problems()[0].line(), dir + ": error: cannot read the data folder");
    }
}

// An empty folder can still be read, so the status is kErrors and not kUnreadable.
TEST(ContentChecker, AnEmptyFolderNamesEveryMissingFileWithoutCrashing) {
    ScratchData data;
    Checked result = check(data.path());
    EXPECT_EQ(result.status, ContentChecker::kErrors);
    std::set<std::string> files;
    for (const CheckReport::Problem& problem : result.report.problems()) {
        // A file that cannot be read must give this message and no follow-up, such as a list of
        // the keys it lacks.
        EXPECT_EQ(problem.message, "cannot read the file") << problem.line();
        files.insert(problem.file);
    }
    // A set, so a file reported twice would still pass. No level file is in the list.
    EXPECT_EQ(files, (std::set<std::string>{"DocCSV/CookGameObj.csv", "DocCSV/CookGrid.csv",
                                            "DocCSV/CookSubjoin.csv", "DocCSV/CookAction.csv",
                                            "DocCSV/Cookconfig.csv", "DocCSV/CookTutorial.csv",
                                            "DocJSON/tutorial.json", "DocJSON/voice.json"}));
}

// --- the program ---

struct ProgramRun {
    // Stays -1 when the program could not be started as a process or did not exit by itself, for
    // example when a signal ended it. No real exit code is negative, so this cannot pass for one.
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the built program as a child process and returns its exit code and both outputs. `args` is
// taken by value because the program's path is put in front of it.
ProgramRun runChecker(const ScratchData& scratch, std::vector<std::string> args) {
    // The captured output goes into the scratch folder, which is why callers pass one that is not
    // the data being checked.
    std::string outPath = scratch.path() + "/.stdout", errPath = scratch.path() + "/.stderr";
    args.insert(args.begin(), std::string(COOK_BINARY_DIR) + "/cook-check");
    pid_t pid = fork();
    if (pid == 0) {
        // Runs reuse the same two files, so they are truncated; otherwise a short output would
        // keep the tail of a longer earlier one.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Puts the files in place of standard output and standard error. Redirections made in the
        // child survive execv, so the program writes to them without knowing.
        dup2(out, 1);
        dup2(err, 2);
        // execv needs an array of writable char pointers closed by a null. They point into the
        // strings of `args`, which must not be changed before the call.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached when execv failed, as it does not return otherwise. _exit skips the exit
        // handlers and stream buffers copied from the test process, which exit() would run and
        // flush a second time. 127 is none of the codes the tests expect.
        _exit(127);
    }
    int status = 0;
    ProgramRun run;
    // Waiting also makes sure the program has finished writing before the files are read.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    return run;
}

// Fixes what scripts may depend on: the exit codes, problems on standard output, and the count of
// errors and warnings on standard error.
TEST(CookCheckProgram, ExitsZeroOnCleanDataOneOnErrorsTwoWhenTheFolderCannotBeRead) {
    ScratchData out;  // holds the captured output only
    ScratchData clean, broken, warned;
    clean.fill();
    broken.fill("stars-not-increasing");
    warned.fill("sound-listed-twice");

    ProgramRun ok = runChecker(out, {"--data", clean.path(), "--no-art"});
    EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
    // Clean data leaves standard output empty; the summary does not go there.
    EXPECT_EQ(ok.out, "");

    ProgramRun errors = runChecker(out, {"--data", broken.path(), "--no-art"});
    EXPECT_EQ(errors.status, 1) << errors.err;
    EXPECT_EQ(errors.out,
              "CookLevel/1.json: /levelMasteryScore3: error: star scores must increase strictly: 600, 1500, "
              "1500\n");
    EXPECT_NE(errors.err.find("1 error(s), 0 warning(s)"), std::string::npos) << errors.err;

    ProgramRun warnings = runChecker(out, {"--data", warned.path(), "--no-art"});
    // A warning is printed but does not change the exit code; with --quiet it is not printed.
    EXPECT_EQ(warnings.status, 0) << warnings.err;
    EXPECT_NE(warnings.out.find("DocJSON/voice.json: /soundUrl/15/tips: warning: "), std::string::npos)
        << warnings.out;
    EXPECT_EQ(runChecker(out, {"--data", warned.path(), "--no-art", "--quiet"}).out, "");

    ProgramRun absent = runChecker(out, {"--data", clean.path() + "/absent"});
    // A folder that cannot be read has its own code, distinct from the 1 for errors in the data,
    // though its problem line still goes to standard output.
    EXPECT_EQ(absent.status, 2);
    EXPECT_EQ(absent.out, clean.path() + "/absent: error: cannot read the data folder\n");

    // Art checks are on by default: the fixture has no art.
    ProgramRun art = runChecker(out, {"--data", clean.path()});
    EXPECT_EQ(art.status, 1);
    EXPECT_NE(art.out.find("does not exist"), std::string::npos);
}

// The summary starts with the folder that was checked, which proves that the default is the
// shipped content. It appears even with --quiet.
TEST(CookCheckProgram, ChecksTheShippedContentByDefault) {
    ScratchData out;
    ProgramRun run = runChecker(out, {"--no-art", "--quiet"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.err.find(kShippedContent + ": 0 error(s)"), std::string::npos) << run.err;
}

// Usage errors share exit code 2 with an unreadable folder. The reason must come first on standard
// error, followed by the usage text; help that was asked for goes to standard output and exits
// with 0.
TEST(CookCheckProgram, AnUnknownOptionOrAMissingFolderNameIsAUsageError) {
    ScratchData out;
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "cook-check: unknown option '--bogus'"},
        {{"--data"}, "cook-check: --data needs a folder"},
        {{"--quiet=yes"}, "cook-check: --quiet takes no value"},
    };
    for (const auto& [args, message] : cases) {
        ProgramRun run = runChecker(out, args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: cook-check"), std::string::npos) << run.err;
    }
    ProgramRun help = runChecker(out, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--no-art"), std::string::npos);
}

}  // namespace

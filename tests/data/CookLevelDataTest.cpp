/*
 * Checks how level JSON becomes board layers, objectives, spawn weights and scores, and what stays
 * in place when a load is refused. Each test starts with dropped data singletons and a temporary
 * content root holding small piece, cell and action tables. A level then arrives either as a
 * CookLevel file through InitLveleData or as text through loadFromText, and the results are read
 * back from the shared CookLevelData instance. The tables must be in place before the first load,
 * because key lookups and the order of the lists depend on them.
 */
#include "Classes/data/CookLevelData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/DataReset.h"
#include "support/TempContent.h"

namespace {

// Piece targets and spawn weights come out in the order of these rows, whatever order a level
// writes them in. The code Z, which kPieces uses, has no row here, and that does not stop a load.
const char* const kPieceKinds =
    "key,color,animName\n"
    "A,1,Cook_A\n"
    "B,2,Cook_B\n"
    "C,3,Cook_C\n"
    "K,11,Cook_K\n";
// The last row is a playable cell, as the shipped table has it.
const char* const kCellKinds =
    "key,animName,isBarrier\n"
    "O,CookGrid_O,Y\n"
    "1,CookGrid_1,N\n"
    "2,CookGrid_2,N\n"
    "X,CookGrid_X,N\n";
// B stands before T, which is the order actionProbs must have even when a level names T first.
const char* const kActions = "key,armatureName\nB,tx_zhadan\nT,tx_jiashi\nLIUXING,tx_liuxing\n";

// A 3 × 2 level; `extra` holds further top-level members (with a leading comma).
std::string level(const std::string& tiles, const std::string& pieces, const std::string& extra = "",
                  const std::string& size = R"({"width": 3, "height": 2})") {
    // The subjoin layer is fixed at six strings. It also serves smaller boards, because a layer
    // may hold more strings than the board has cells. The weight for A is what lets "@" pieces
    // load on playable cells.
    return R"({"board": {"visibleSize": )" + size + R"(, "tiles": )" + tiles + R"(, "pieces": )" + pieces +
           R"(, "subjoin": [["@", "@", "@"], ["@", "C", "@"]]}, "gemSpawnChance": {"A": 10})" + extra + "}";
}

// Read row by row, index 3 is row 1, column 0: the hole "O", where kPieces has a blank.
const std::string kTiles = R"([["X", "1", "X"], ["O", "2", "1"]])";
const std::string kPieces = R"([["@", "A#B", "B"], [" ", "A", "Z"]])";

// Puts the three tables in place for each test. A test that needs a different table overwrites it
// before its first load, since a table already read is not read again.
class LevelData : public testing::Test {
protected:
    void SetUp() override {
        content.write(OBJ::kFile, kPieceKinds);
        content.write(Grid::kFile, kCellKinds);
        content.write(ObjAction::kFile, kActions);
    }
    CookLevelData* data() { return CookLevelData::getInstance(); }

    // Declared before content, so it is built first and destroyed last: the singletons are dropped
    // again after the temporary content is gone, and nothing read from it reaches the next test.
    cooktest::DataSingletonsReset reset;
    cooktest::TempContent content;
};

TEST_F(LevelData, ReadsTheBoardObjectivesAndScores) {
    content.write("CookLevel/4.json", R"({
        "board": {"visibleSize": {"width": 3, "height": 2},
                  "tiles": [["X", "1", "X"], ["O", "2", "1"]],
                  "pieces": [["@", "A#B", "B"], [" ", "A", "Z"]],
                  "subjoin": [["@", "@", "@"], ["@", "C", "@"]]},
        "Objective": {"levelTpye": 2, "levelCondition": 90, "targetType": 1, "target": 1500},
        "gemSpawnChance": {"C": 5, "A": 20, "unknown": 9},
        "ActionChance": {"T": 3, "B": 4},
        "levelMasteryScore1": 1000, "levelMasteryScore2": 2000, "levelMasteryScore3": 3500,
        "comment": "ignored"})");
    ASSERT_TRUE(data()->InitLveleData(4));
    EXPECT_TRUE(data()->getLoadResult().ok);
    EXPECT_EQ(data()->getLoadedLevel(), 4);
    EXPECT_EQ(data()->GetViewSize(), engine::Size(3, 2));
    EXPECT_EQ(data()->tiles, (std::vector<std::string>{"X", "1", "X", "O", "2", "1"}));
    EXPECT_EQ(data()->pieces, (std::vector<std::string>{"@", "A#B", "B", " ", "A", "Z"}));
    EXPECT_EQ(data()->subjoin[4], "C");
    // Ids run row by row, so 1 × 3 + 0 = 3 is the hole. Six cells end at id 5; 6 and -1 lie just
    // outside and must give an empty text instead of reading beyond the list.
    EXPECT_EQ(data()->GetGridTileById(3), "O");
    EXPECT_EQ(data()->GetGridTileById(6), "");
    EXPECT_EQ(data()->GetGridTileById(-1), "");
    EXPECT_EQ(data()->levelTpye, 2);
    EXPECT_EQ(data()->levelCondition, 90);
    EXPECT_EQ(data()->targetType, 1);
    EXPECT_EQ(data()->target, 1500);
    // With targetType 1 the target is a plain number. The two lists belong to types 2 and 3, where
    // target is an object of counts by key.
    EXPECT_TRUE(data()->objTargets.empty());
    EXPECT_TRUE(data()->gridTargets.empty());
    // Spawn weights and action chances come in table order, whatever the file's order.
    ASSERT_EQ(data()->objProbs.size(), 2u);
    // The key "unknown" has no row in the piece table, so its weight of 9 is dropped and two of
    // the three entries remain.
    EXPECT_EQ(data()->objProbs[0].key, "A");
    EXPECT_EQ(data()->objProbs[0].prob, 20);
    EXPECT_EQ(data()->objProbs[1].key, "C");
    ASSERT_EQ(data()->actionProbs.size(), 2u);
    EXPECT_EQ(data()->actionProbs[0].key, "B");
    EXPECT_EQ(data()->actionProbs[0].prob, 4);
    EXPECT_EQ(data()->actionProbs[1].key, "T");
    EXPECT_EQ(data()->levelMasteryScore3, 3500);
}

// Rows are joined before the strings are counted: 4 + 2 tiles and 1 + 5 pieces both give the six
// that a 3 × 2 board needs. A string's cell follows from its index and the declared width, not
// from the row it was written in.
TEST_F(LevelData, RowLengthsDoNotMatterOnlyTheOrderOfTheStrings) {
    ASSERT_TRUE(data()->loadFromText(
        level(R"([["X", "1", "X", "O"], ["2", "1"]])", R"([["@"], ["A", "B", "C", "A", "B"]])"),
        "ragged.json"));
    EXPECT_EQ(data()->tiles, (std::vector<std::string>{"X", "1", "X", "O", "2", "1"}));
    EXPECT_EQ(data()->pieces[5], "B");
}

// A positive count is taken as written: K asks for 4 although one K is on the board. Only -1 is
// replaced by a count of the fixed pieces, and the random "@" adds nothing to it.
TEST_F(LevelData, PieceTargetOfMinusOneCountsFixedPiecesWrittenWithTheKind) {
    ASSERT_TRUE(data()->loadFromText(
        level(kTiles, R"([["A", "A#B", "@"], ["A#T", "B", "K"]])",
              R"(, "Objective": {"targetType": 2, "target": {"K": 4, "A": -1, "B": 0, "C": -1, "Q": 3}})"),
        "collect.json"));
    // A: three codes begin with it; B asks for none and C never occurs, so both are dropped; the
    // unknown key is ignored; the list follows the table.
    ASSERT_EQ(data()->objTargets.size(), 2u);
    EXPECT_EQ(data()->objTargets[0].key, "A");
    EXPECT_EQ(data()->objTargets[0].name, "Cook_A");
    EXPECT_EQ(data()->objTargets[0].count, 3);
    EXPECT_EQ(data()->objTargets[1].key, "K");
    EXPECT_EQ(data()->objTargets[1].count, 4);
}

// The tiles are all playable and three pieces are A, so counting by tile would give 3. Here the
// fallback row is O with isBarrier Y, which rules out each piece; the count ends at 0 and the
// target is dropped.
TEST_F(LevelData, PieceTargetOfMinusOneCountsNothingWhenTheLastCellRowIsAHole) {
    // The count looks the piece code up among the cell kinds; no cell kind is keyed "A", so the
    // table's last row decides for every piece.
    content.write(Grid::kFile, "key,animName,isBarrier\nX,CookGrid_X,N\nO,CookGrid_O,Y\n");
    ASSERT_TRUE(data()->loadFromText(
        level(R"([["X", "X", "X"], ["X", "X", "X"]])", R"([["A", "A", "@"], ["B", "B", "A"]])",
              R"(, "Objective": {"targetType": 2, "target": {"A": -1}})"),
        "collect.json"));
    EXPECT_TRUE(data()->objTargets.empty());
}

// "1" stands on three tiles and the hole "O" on one, so -1 becomes 3 and 1; holes are counted like
// other cells. "2" keeps its written 5 despite its single tile, and "X" with 0 is left out. The
// order O, 1, 2 is the table's, not the file's.
TEST_F(LevelData, CellTargetOfMinusOneCountsTilesThatBeginWithTheKey) {
    ASSERT_TRUE(data()->loadFromText(
        level(R"([["1", "2", "X"], ["1", "1", "O"]])", kPieces,
              R"(, "Objective": {"targetType": 3, "target": {"1": -1, "2": 5, "O": -1, "X": 0}})"),
        "clear.json"));
    ASSERT_EQ(data()->gridTargets.size(), 3u);
    EXPECT_EQ(data()->gridTargets[0].key, "O");
    EXPECT_EQ(data()->gridTargets[0].count, 1);
    EXPECT_EQ(data()->gridTargets[1].key, "1");
    EXPECT_EQ(data()->gridTargets[1].name, "CookGrid_1");
    EXPECT_EQ(data()->gridTargets[1].count, 3);
    EXPECT_EQ(data()->gridTargets[2].key, "2");
    EXPECT_EQ(data()->gridTargets[2].count, 5);
    EXPECT_TRUE(data()->objTargets.empty());
}

// If a load appended instead of replacing, tiles would hold 6 + 2 = 8 strings and the low indices
// would still show the old board.
TEST_F(LevelData, ASmallerLevelReplacesEveryLayer) {
    ASSERT_TRUE(data()->loadFromText(
        level(kTiles, kPieces, R"(, "Objective": {"targetType": 3, "target": {"1": 2}})"), "6.json", 6));
    ASSERT_TRUE(data()->loadFromText(
        level(R"([["X"], ["1"]])", R"([["A"], ["B"]])", R"(, "Objective": {"targetType": 1, "target": 10})",
              R"({"width": 1, "height": 2})"),
        "7.json", 7));
    EXPECT_EQ(data()->tiles, (std::vector<std::string>{"X", "1"}));
    EXPECT_EQ(data()->pieces, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(data()->GetViewSize(), engine::Size(1, 2));
    EXPECT_EQ(data()->getLoadedLevel(), 7);
    EXPECT_EQ(data()->target, 10);
}

// Wrong types in these members do not fail the load. 25.5 is not cut to 25, and 3000000000, above
// the int limit of 2147483647, is not clamped: both give 0. An array for ActionChance leaves the
// list empty.
TEST_F(LevelData, MembersOfTheWrongTypeReadAsZero) {
    ASSERT_TRUE(data()->loadFromText(
        level(kTiles, kPieces,
              R"(, "Objective": {"levelTpye": "1", "levelCondition": 25.5, "targetType": 1, "target": [1]},
                 "levelMasteryScore1": null, "levelMasteryScore2": 3000000000, "ActionChance": [1, 2])"),
        "types.json"));
    EXPECT_EQ(data()->levelTpye, 0);
    EXPECT_EQ(data()->levelCondition, 0);
    EXPECT_EQ(data()->target, 0);
    EXPECT_EQ(data()->levelMasteryScore1, 0);
    EXPECT_EQ(data()->levelMasteryScore2, 0);
    EXPECT_TRUE(data()->actionProbs.empty());
}

// The "@" lies on "O", so no random piece is needed there, and the A on "X" is fixed. The case
// RandomPieceWithoutSpawnWeight puts "@" on "X" instead and is refused.
TEST_F(LevelData, ARandomPieceOnAHoleNeedsNoSpawnWeight) {
    std::string text = R"({"board": {"visibleSize": {"width": 2, "height": 1}, "tiles": [["O", "X"]],
                           "pieces": [["@", "A"]], "subjoin": [["@", "@"]]}})";
    EXPECT_TRUE(data()->loadFromText(text, "hole.json"));
}

// `where` is compared exactly, `message` only as a part of the reported text. Text that cannot be
// parsed is located by line and column, a fault in parsed content by a path with indices from 0,
// and the top level itself by an empty path.
struct FailureCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string text;
    std::string where;
    std::string message;
};

// LevelData already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelDataFailure : public LevelData, public testing::WithParamInterface<FailureCase> {};

TEST_P(LevelDataFailure, KeepsThePreviousLevelAndSaysWhereTheFileIsWrong) {
    content.write("CookLevel/1.json",
                  level(kTiles, kPieces, R"(, "Objective": {"targetType": 1, "target": 700})"));
    ASSERT_TRUE(data()->InitLveleData(1));
    content.write("CookLevel/2.json", GetParam().text);
    cooktest::LogCapture log;

    EXPECT_FALSE(data()->InitLveleData(2));

    // The result describes the refused file 2 while the level's fields still belong to file 1, so
    // a caller has to look at `ok` before using the fields as the level it asked for.
    const CookLevelLoadResult& result = data()->getLoadResult();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.file, "CookLevel/2.json");
    EXPECT_EQ(result.where, GetParam().where);
    EXPECT_NE(result.message.find(GetParam().message), std::string::npos) << result.message;
    EXPECT_TRUE(log.contains(result.describe())) << result.describe();
    EXPECT_EQ(data()->getLoadedLevel(), 1);
    EXPECT_EQ(data()->target, 700);
    EXPECT_EQ(data()->tiles.size(), 6u);
    EXPECT_EQ(data()->pieces[1], "A#B");
}

const std::string kOneRow = R"([["X", "X", "X"], ["X", "X", "X"]])";

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelDataFailure,
    testing::Values(
        FailureCase{"NotJson", "{\"board\": {\n  \"tiles\": [,]}}", "line 2, column 13", "not valid JSON"},
        FailureCase{"TrailingGarbage", "{}\n{}", "line 2, column 1", "not valid JSON"},
        FailureCase{"TopLevelIsNotAnObject", "[1, 2]", "", "not a JSON object"},
        FailureCase{"NoBoard", R"({"Objective": {}})", "/board/visibleSize", "missing"},
        FailureCase{"NoVisibleSize", R"({"board": {"tiles": []}})", "/board/visibleSize", "missing"},
        FailureCase{"ZeroWidth", level(kTiles, kPieces, "", R"({"width": 0, "height": 2})"),
                    "/board/visibleSize/width", "positive integer"},
        FailureCase{"NegativeHeight", level(kTiles, kPieces, "", R"({"width": 3, "height": -2})"),
                    "/board/visibleSize/height", "positive integer"},
        FailureCase{"WidthIsText", level(kTiles, kPieces, "", R"({"width": "3", "height": 2})"),
                    "/board/visibleSize/width", "positive integer"},
        FailureCase{"MoreThan81Cells", level(kTiles, kPieces, "", R"({"width": 9, "height": 10})"),
                    "/board/visibleSize", "at most 81 cells, not 90"},
        FailureCase{"HugeSizeDoesNotOverflow",
                    level(kTiles, kPieces, "", R"({"width": 2000000000, "height": 2000000000})"),
                    "/board/visibleSize", "at most 81 cells"},
        FailureCase{
            "TilesMissing",
            R"({"board": {"visibleSize": {"width": 1, "height": 1}, "pieces": [["A"]], "subjoin": [["@"]]}})",
            "/board/tiles", "missing"},
        FailureCase{"LayerShorterThanTheBoard", level(kTiles, R"([["A", "B", "C"], ["A", "B"]])"),
                    "/board/pieces", "holds 5 strings, fewer than the 6 cells"},
        FailureCase{"RowIsNotAnArray", level(R"([["X", "X", "X"], "XXX"])", kPieces), "/board/tiles/1",
                    "must be an array"},
        FailureCase{"ElementIsNotAString", level(kOneRow, R"([["A", "B", "C"], ["A", 7, "B"]])"),
                    "/board/pieces/1/1", "must be a string"},
        FailureCase{"RandomPieceWithoutSpawnWeight",
                    R"({"board": {"visibleSize": {"width": 2, "height": 1}, "tiles": [["X", "X"]],
                        "pieces": [["A", "@"]], "subjoin": [["@", "@"]]}, "gemSpawnChance": {"Q": 5}})",
                    "/board/pieces/0/1", "gemSpawnChance"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(LevelData, EveryCutOfARealLevelIsRefusedWithItsPlaceAndKeepsThePreviousLevel) {
    // A file cut short by a failed copy or download: every cut must fail cleanly, never read on.
    std::ifstream in(std::string(COOK_SOURCE_DIR) + "/content/CookLevel/30.json", std::ios::binary);
    const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also guards the loop: an unreadable file gives an empty string, rfind then returns npos, and
    // the loop would run almost without end.
    ASSERT_GT(full.size(), 100u);
    ASSERT_TRUE(data()->loadFromText(
        level(kTiles, kPieces, R"(, "Objective": {"targetType": 1, "target": 700})"), "1.json", 1));
    cooktest::LogCapture log;
    const std::size_t end = full.rfind('}');
    // Each cut stops before the last closing brace, so the outer object is still open; the first
    // is the empty text. Steps of 3 keep the run short.
    for (std::size_t cut = 0; cut < end; cut += 3) {
        SCOPED_TRACE(cut);
        ASSERT_FALSE(data()->loadFromText(full.substr(0, cut), "CookLevel/30.json", 30));
        const CookLevelLoadResult& result = data()->getLoadResult();
        EXPECT_EQ(result.file, "CookLevel/30.json");
        // Tests that the place starts with "line ": the parser refused the text, not a later check
        // of a half-read level.
        EXPECT_EQ(result.where.rfind("line ", 0), 0u) << result.describe();
        EXPECT_EQ(data()->getLoadedLevel(), 1);
    }
    EXPECT_EQ(data()->target, 700);
}

TEST_F(LevelData, AMissingFileIsReportedAndTheEmptyStartIsKept) {
    cooktest::LogCapture log;
    EXPECT_FALSE(data()->InitLveleData(99));
    // With no place to name, the description is just the file and the message.
    EXPECT_EQ(data()->getLoadResult().describe(), "CookLevel/99.json: cannot read the file");
    EXPECT_TRUE(log.contains("CookLevel/99.json: cannot read the file"));
    EXPECT_EQ(data()->getLoadedLevel(), 0);
    EXPECT_TRUE(data()->tiles.empty());
    EXPECT_EQ(data()->GetViewSize(), engine::Size(0, 0));
}

}  // namespace

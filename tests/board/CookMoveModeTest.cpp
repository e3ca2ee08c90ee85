// The swap mode played by hand on small boards: gestures, swaps that stand or are undone, the
// specials chains leave, merge kinds, and every combination of two specials.
#include <algorithm>
#include <functional>

#include "board/SwapBoardFixture.h"
#include "engine/audio/RecordingAudioDevice.h"

using namespace cooktest;

namespace {

// A 4 × 4 board without lines that has one move: (3, 1) up into (2, 1) lines up row 2.
const BoardLevel kOneMove = inert(BoardLevel(
    {"XXXX", "XXXX", "XXXX", "XXXX"}, {"ABCD", "BCDA", "ADAB", "CACE"}, {"....", "....", "....", "...C"}));

}  // namespace

class CookMoveModeTest : public SwapBoardFixture {
protected:
    void SetUp() override {
        SwapBoardFixture::SetUp();
        // G: an ordinary fruit whose chains make no specials.
        const std::string last = "Z,0,";
        tables.pieces.insert(
            tables.pieces.find(last),
            "G,9,Cook_G,Y,Y,Y,N,N,3,Y,N,Y,Y,N,Y,Y,1,N,CookPiece/Cook_G/Cook_G.ExportJson,remove_fruit,"
            "1;2;3,,Cook_G\n");
        registerSyntheticPiece("Cook_G", "Cook_G");
        std::string list = "{\"soundUrl\": [";
        for (const char* name : {"error", "elimate", "tips"})
            list += std::string(list.back() == '[' ? "" : ", ") + "{\"" + name + "\": \"sounds/" + name +
                    ".ogg\"}";
        content.write("DocJSON/voice.json", list + "]}");
        CookSoundController::shareSoundController()->InitSoundData("DocJSON/voice.json");
        CookUserData::sharedUserData()->SetIsSoundOn(true);
    }
    bool played(const std::string& name) const {
        const std::vector<std::string> effects = runner->audio().effectsPlayed();
        return std::find(effects.begin(), effects.end(), "sounds/" + name + ".ogg") != effects.end();
    }
};

// --- gestures that swap nothing ---

struct GestureCase {
    const char* name;
    std::function<void(SwapBoardFixture&)> gesture;
};
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveModeGestureTest : public CookMoveModeTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(CookMoveModeGestureTest, LeavesTheBoardAsItIs) {
    BoardLevel level = kOneMove;
    level.pieces[3] = "CAKE";  // a crate beside the move
    ASSERT_TRUE(build(level));
    step();
    ASSERT_TRUE(mode()->getIsInputAllowed());
    ASSERT_TRUE(mode()->CheckGameStalemate());
    const std::string before = pieces();
    runner->audio().clear();
    GetParam().gesture(*this);
    step();
    EXPECT_EQ(pieces(), before);
    EXPECT_FALSE(moving());
    EXPECT_EQ(reports().moves, 0);
    EXPECT_FALSE(played("error"));
    step();
    EXPECT_TRUE(mode()->getIsInputAllowed()) << "input comes back with the next frame";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, CookMoveModeGestureTest,
    testing::Values(GestureCase{"Diagonal",
                                [](SwapBoardFixture& g) {
                                    const float cell = g.board->getCellSize();
                                    g.drag(3, 1, g.centre(3, 1) + engine::Vec2(cell, cell));
                                }},
                    GestureCase{"Short",
                                [](SwapBoardFixture& g) {
                                    g.drag(3, 1,
                                           g.centre(3, 1) + engine::Vec2(0, g.board->getCellSize() * 0.3f));
                                }},
                    GestureCase{"OffTheEdge",
                                [](SwapBoardFixture& g) {
                                    g.drag(3, 0, g.centre(3, 0) + engine::Vec2(-g.board->getCellSize(), 0));
                                }},
                    GestureCase{"WithAPieceThatCannotMove", [](SwapBoardFixture& g) { g.swap(2, 2, 3, 2); }},
                    GestureCase{"FromAPieceUnderACage", [](SwapBoardFixture& g) { g.swap(3, 3, 2, 3); }},
                    GestureCase{"WithALockedPiece",
                                [](SwapBoardFixture& g) {
                                    g.at(2, 1)->setEnabled(false);
                                    g.swap(3, 1, 2, 1);
                                }},
                    GestureCase{"FromALockedPiece",
                                [](SwapBoardFixture& g) {
                                    g.at(3, 1)->setEnabled(false);
                                    g.swap(3, 1, 2, 1);
                                }}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(CookMoveModeTest, AnEmptyNeighbourSwapsNothing) {
    // The caged cell (1, 1) holds no piece and nothing can fall into it.
    ASSERT_TRUE(build(
        inert(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"ABAC", "C_DC", "EACD"}, {"....", ".C..", "...."}))));
    step();
    ASSERT_TRUE(mode()->getIsInputAllowed());
    swap(0, 1, 1, 1);
    step();
    EXPECT_EQ(pieces(), rows({"ABAC", "C.DC", "EACD"}));
    EXPECT_EQ(reports().moves, 0);
}

TEST_F(CookMoveModeTest, TouchesWaitWhileTheBoardMoves) {
    ASSERT_TRUE(build(kOneMove));
    EXPECT_FALSE(mode()->getIsInputAllowed()) << "input starts refused";
    runner->touchBegan(centre(3, 1));
    EXPECT_EQ(mode()->getFirstObj(), nullptr);
    runner->touchEnded(centre(3, 1));
    step();
    // A piece that falls refuses the next touch.
    at(0, 0)->setIsMoveing(true);
    step();
    EXPECT_FALSE(mode()->getIsInputAllowed());
    at(0, 0)->setIsMoveing(false);
    step();
    EXPECT_TRUE(mode()->getIsInputAllowed());
}

// --- swaps that fail ---

TEST_F(CookMoveModeTest, ASwapWithoutALineIsUndone) {
    ASSERT_TRUE(build(kOneMove));
    step();
    runner->audio().clear();
    CookGameObj* first = at(0, 0);
    CookGameObj* second = at(0, 1);
    runner->touchBegan(centre(0, 0));
    runner->touchMoved(centre(0, 1));
    step();
    // Back in the grid at once; on screen it goes there and comes back.
    EXPECT_EQ(at(0, 0), first);
    EXPECT_EQ(at(0, 1), second);
    EXPECT_TRUE(first->getActionByTag(CookMoveMode::kMoveTag));
    EXPECT_TRUE(played("error"));
    EXPECT_EQ(reports().moves, 0);
    EXPECT_FALSE(mode()->getIsInputAllowed());
    stepSeconds(0.2);
    EXPECT_GT(first->getPositionX(), centre(0, 0).x + board->getCellSize() * 0.8f) << "at the far end";
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(first->getPosition(), centre(0, 0));
    EXPECT_EQ(second->getPosition(), centre(0, 1));
    // The finger is still down on its piece: it can try another neighbour.
    EXPECT_EQ(mode()->getFirstObj(), first);
    EXPECT_TRUE(mode()->getIsTouchDown());
    runner->touchEnded(centre(0, 1));
    EXPECT_FALSE(mode()->getIsTouchDown());
    EXPECT_TRUE(sound());
}

TEST_F(CookMoveModeTest, AFingerLeftDownCanTryAgain) {
    ASSERT_TRUE(build(kOneMove));
    step();
    runner->touchBegan(centre(3, 1));
    runner->touchMoved(centre(3, 2));  // right: no line
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(reports().moves, 0);
    runner->touchMoved(centre(2, 1));  // up: lines up row 2
    runner->touchEnded(centre(2, 1));
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(reports().moves, 1);
    EXPECT_EQ(reports().removedObjs, (std::vector<std::string>{"A", "A", "A"}));
}

struct FailedSwapCase {
    const char* name;
    BoardLevel level;
    int row, col, toRow, toCol;
};
void PrintTo(const FailedSwapCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveModeFailedSwapTest : public CookMoveModeTest,
                                   public testing::WithParamInterface<FailedSwapCase> {};

TEST_P(CookMoveModeFailedSwapTest, IsUndoneAndNotCounted) {
    const FailedSwapCase& c = GetParam();
    ASSERT_TRUE(build(c.level));
    step();
    const std::string before = pieces();
    swap(c.row, c.col, c.toRow, c.toCol);
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(pieces(), before);
    EXPECT_EQ(reports().moves, 0);
    EXPECT_TRUE(reports().removedObjs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, CookMoveModeFailedSwapTest,
    testing::Values(
        // Two pieces of one colour exchanged make no new line.
        FailedSwapCase{"SameColour", inert(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"AABC", "ACAB", "BDCD"})), 0,
                       0, 1, 0},
        // A colour ball does not combine with a piece that cannot be removed; no line either.
        FailedSwapCase{"ColourBallAndWalnut", inert(BoardLevel({"XXX", "XXX"}, {"NWA", "BCD"})), 0, 0, 0, 1}),
    [](const testing::TestParamInfo<FailedSwapCase>& info) { return std::string(info.param.name); });

// --- swaps that stand ---

TEST_F(CookMoveModeTest, ASwapThatLinesUpOnlyTheNeighbourStands) {
    // Touching (1, 0) and dragging right: the neighbour B comes to (1, 0) and lines up column 0.
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX", "XXX"}, {"BCD", "ABE", "BDC"}))));
    step();
    runner->audio().clear();
    swap(1, 0, 1, 1);
    EXPECT_EQ(reports().moves, 1) << "counted as the swap starts";
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(reports().removedObjs, (std::vector<std::string>{"B", "B", "B"}));
    EXPECT_TRUE(played("elimate"));
    EXPECT_EQ(at(1, 1)->getKind().key, "A");
    EXPECT_TRUE(sound());
}

struct ChainCase {
    const char* name;
    BoardLevel level;
    int row, col, toRow, toCol;
    int specialRow, specialCol;
    const char* kind;  // of the piece carrying the special
    SkillType skill;
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveModeChainTest : public CookMoveModeTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(CookMoveModeChainTest, LeavesItsSpecialWhereItBelongs) {
    const ChainCase& c = GetParam();
    ASSERT_TRUE(build(c.level));
    step();
    swap(c.row, c.col, c.toRow, c.toCol);
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(reports().moves, 1);
    CookGameObj* special = at(c.specialRow, c.specialCol);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->getKind().key, c.kind);
    EXPECT_EQ(special->getObjSkillType(), c.skill) << specials();
    int count = 0;
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece && piece->getObjSkillType() != SkillNone) ++count;
    EXPECT_EQ(count, c.skill == SkillNone ? 0 : 1) << specials();
    EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, CookMoveModeChainTest,
    testing::Values(
        // A moves down into row 2: four across; the column special goes to the swapped piece.
        ChainCase{"FourAcrossAtTheSwappedPiece",
                  inert(BoardLevel({"XXXXX", "XXXXX", "XXXXX"}, {"DECBD", "CDAEB", "AABAE"})), 1, 2, 2, 2, 2,
                  2, "A", SkillV},
        // Three C removed from column 2 let the A above fall in: four across in the cascade, so the
        // special goes to the line's left end.
        ChainCase{"FourAcrossInACascadeAtTheLeftEnd",
                  inert(BoardLevel({"XXXX", "XXXX", "XXXX", "XXXX"}, {"BEAB", "EBCE", "BCDB", "AACA"})), 2, 1,
                  2, 2, 3, 0, "A", SkillV},
        // Four down made by the swap: a row special (which then falls into the emptied cell below).
        ChainCase{"FourDown", inert(BoardLevel({"XXX", "XXX", "XXX", "XXX"}, {"ABC", "ACD", "CAB", "ADE"})),
                  2, 1, 2, 0, 3, 0, "A", SkillH},
        // An L of 3 + 3: the diagonal special at the corner.
        ChainCase{"LShape",
                  inert(BoardLevel({"XXXX", "XXXX", "XXXX", "XXXX"}, {"CDBE", "DACB", "EADC", "ABAA"})), 3, 0,
                  3, 1, 3, 1, "A", SkillX},
        // A T whose bar has 5: a colour ball at the crossing piece.
        ChainCase{"TWithABarOfFive",
                  inert(BoardLevel({"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"},
                                   {"CDBEC", "DEACD", "ECADE", "AABAA", "CDAEB"})),
                  4, 2, 3, 2, 3, 2, "N", SkillCaiqiu},
        // Five in a straight line: a colour ball.
        ChainCase{"FiveAcross", inert(BoardLevel({"XXXXX", "XXXXX"}, {"CDAEC", "AABAA"})), 0, 2, 1, 2, 1, 2,
                  "N", SkillCaiqiu},
        // A kind that makes no specials leaves nothing, even four in a row.
        ChainCase{"KindWithoutSpecials",
                  inert(BoardLevel({"XXXXX", "XXXXX", "XXXXX"}, {"DECBD", "CDGEB", "GGBGE"})), 1, 2, 2, 2, 2,
                  2, "B", SkillNone}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(CookMoveModeTest, AMergeChainLeavesOneMergedPieceAtTheSwappedPosition) {
    ASSERT_TRUE(build(inert(BoardLevel({"XXXX", "XXXX", "XXXX"}, {"ABMD", "MMBE", "CDAB"}))));
    step();
    swap(0, 2, 1, 2);
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(reports().removedObjs, (std::vector<std::string>{"M", "M", "M"}));
    int merged = 0;
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece && piece->getKind().key == "P") ++merged;
    EXPECT_EQ(merged, 1);
    ASSERT_NE(at(1, 2), nullptr);
    EXPECT_EQ(at(1, 2)->getKind().key, "P");
    EXPECT_TRUE(sound());
}

TEST_F(CookMoveModeTest, AMergeChainOfACascadeMergesAtItsFirstPiece) {
    // Three C in column 2 go; the M above falls to the bottom and lines up row 4 with the two M there.
    ASSERT_TRUE(build(inert(
        BoardLevel({"XXXX", "XXXX", "XXXX", "XXXX", "XXXX"}, {"ABDE", "BDMA", "EACB", "DEBC", "MMCD"}))));
    step();
    swap(3, 3, 3, 2);
    ASSERT_TRUE(untilQuiet());
    int merged = 0;
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece && piece->getKind().key == "P") ++merged;
    EXPECT_EQ(merged, 1) << pieces();
    ASSERT_NE(at(4, 0), nullptr);
    EXPECT_EQ(at(4, 0)->getKind().key, "P") << pieces();
}

// --- two specials swapped together ---

namespace {

// Areas of a 7 × 7 board.
Cells rowOf(int r) {
    Cells cells;
    for (int c = 0; c < 7; ++c) cells.insert({r, c});
    return cells;
}
Cells colOf(int c) {
    Cells cells;
    for (int r = 0; r < 7; ++r) cells.insert({r, c});
    return cells;
}
Cells diagonalsOf(int row, int col) {
    Cells cells;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (std::abs(r - row) == std::abs(c - col)) cells.insert({r, c});
    return cells;
}
Cells squareOf(int row, int col, int radius) {
    Cells cells;
    for (int r = std::max(0, row - radius); r <= std::min(6, row + radius); ++r)
        for (int c = std::max(0, col - radius); c <= std::min(6, col + radius); ++c) cells.insert({r, c});
    return cells;
}
Cells cell(int r, int c) {
    return {{r, c}};
}
Cells everything() {
    return squareOf(3, 3, 3);
}
Cells operator+(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

std::string cellPicture(const Cells& cells) {
    std::string text;
    for (int r = 0; r < 7; ++r) {
        text += "\n";
        for (int c = 0; c < 7; ++c) text += cells.count({r, c}) ? '.' : '#';
    }
    return text;
}

// No lines, one move far from the swap ((0, 1) down); F stands only at (0, 6), (3, 2) and (6, 0).
const std::vector<std::string> kComboPieces = {"ABADEAF", "CAEABCD", "EABCDEA", "BCFDABC",
                                               "DEABCDE", "ABCDEAB", "FDEABCD"};

struct ComboCase {
    const char* name;
    // The piece dragged from (3, 2) to (3, 3) and the neighbour there: a special, or a colour ball
    // ("N"), or a plain F.
    SkillType moved;
    SkillType neighbour;
    Cells removed;  // (3, 3) is where the moved piece ends, (3, 2) where the neighbour ends
};
void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class CookMoveModeComboTest : public CookMoveModeTest, public testing::WithParamInterface<ComboCase> {};

TEST_P(CookMoveModeComboTest, ClearsWhatTheCombinationReaches) {
    const ComboCase& c = GetParam();
    BoardLevel level = inert(BoardLevel(std::vector<std::string>(7, "XXXXXXX"), kComboPieces));
    // A colour ball is its own kind; the special that pairs with it sits on an F, so that its colour
    // is rare on the board.
    std::string& row3 = level.pieces[3];
    const bool balls = c.moved == SkillCaiqiu || c.neighbour == SkillCaiqiu;
    if (c.moved == SkillCaiqiu) row3[2] = 'N';
    if (c.neighbour == SkillCaiqiu) row3[3] = 'N';
    if (balls && c.moved != SkillCaiqiu) row3[2] = 'F';
    if (balls && c.neighbour != SkillCaiqiu) row3[3] = 'F';
    ASSERT_TRUE(build(level));
    if (c.moved != SkillCaiqiu && c.moved != SkillNone) at(3, 2)->ChangeObjSkillType(c.moved);
    if (c.neighbour != SkillCaiqiu && c.neighbour != SkillNone) at(3, 3)->ChangeObjSkillType(c.neighbour);
    step();  // fresh specials take part from the next scan on
    swap(3, 2, 3, 3);
    EXPECT_EQ(reports().moves, 1) << "a combination always counts";
    playOut();
    EXPECT_EQ(cellPicture(emptyCells()), cellPicture(c.removed));
    EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, CookMoveModeComboTest,
    testing::Values(
        // Two line specials: a cross.
        ComboCase{"RowRow", SkillH, SkillH, rowOf(3) + colOf(3)},
        ComboCase{"RowColumn", SkillH, SkillV, rowOf(3) + colOf(3)},
        ComboCase{"ColumnRow", SkillV, SkillH, rowOf(3) + colOf(3)},
        ComboCase{"ColumnColumn", SkillV, SkillV, rowOf(3) + colOf(3)},
        // A line special and a bomb: three lines. A moved row or column leaves the bomb its special,
        // and it goes off where it stands.
        ComboCase{"RowBomb", SkillH, SkillBomb, rowOf(2) + rowOf(3) + rowOf(4)},
        ComboCase{"ColumnBomb", SkillV, SkillBomb, colOf(2) + colOf(3) + colOf(4) + squareOf(3, 2, 1)},
        ComboCase{"BombRow", SkillBomb, SkillH, rowOf(2) + rowOf(3) + rowOf(4)},
        ComboCase{"BombColumn", SkillBomb, SkillV, colOf(2) + colOf(3) + colOf(4)},
        // A line special and a diagonal special: diagonals and the line.
        ComboCase{"RowDiagonal", SkillH, SkillX, diagonalsOf(3, 3) + rowOf(3)},
        ComboCase{"ColumnDiagonal", SkillV, SkillX, diagonalsOf(3, 3) + colOf(3) + cell(3, 2)},
        ComboCase{"DiagonalRow", SkillX, SkillH, diagonalsOf(3, 3) + rowOf(3)},
        ComboCase{"DiagonalColumn", SkillX, SkillV, diagonalsOf(3, 3) + colOf(3) + cell(3, 2)},
        // Bombs: a 5 × 5 area; with a diagonal special the moved bomb still goes off (3 × 3).
        ComboCase{"BombBomb", SkillBomb, SkillBomb, squareOf(3, 3, 2)},
        ComboCase{"BombDiagonal", SkillBomb, SkillX, diagonalsOf(3, 3) + squareOf(3, 3, 1) + cell(3, 2)},
        ComboCase{"DiagonalBomb", SkillX, SkillBomb, squareOf(3, 3, 2) + diagonalsOf(3, 3)},
        ComboCase{"DiagonalDiagonal", SkillX, SkillX, rowOf(3) + colOf(3) + diagonalsOf(3, 3)},
        // A cross special with another: the cross and the other's effect together, at the same place.
        ComboCase{"CrossRow", SkillHV, SkillH, rowOf(3) + colOf(3)},
        ComboCase{"ColumnCross", SkillV, SkillHV, rowOf(3) + colOf(3)},
        ComboCase{"CrossCross", SkillHV, SkillHV, rowOf(3) + colOf(3)},
        ComboCase{"CrossBomb", SkillHV, SkillBomb,
                  rowOf(2) + rowOf(3) + rowOf(4) + colOf(2) + colOf(3) + colOf(4)},
        ComboCase{"BombCross", SkillBomb, SkillHV,
                  rowOf(2) + rowOf(3) + rowOf(4) + colOf(2) + colOf(3) + colOf(4)},
        ComboCase{"CrossDiagonal", SkillHV, SkillX, rowOf(3) + colOf(3) + diagonalsOf(3, 3)},
        ComboCase{"DiagonalCross", SkillX, SkillHV, rowOf(3) + colOf(3) + diagonalsOf(3, 3)},
        // A colour ball turns every F into the special it was swapped with; each goes off where it is.
        ComboCase{"RowBall", SkillH, SkillCaiqiu, rowOf(0) + rowOf(3) + rowOf(6)},
        ComboCase{"ColumnBall", SkillV, SkillCaiqiu, colOf(0) + colOf(3) + colOf(6) + cell(3, 2)},
        ComboCase{"BombBall", SkillBomb, SkillCaiqiu,
                  squareOf(0, 6, 1) + squareOf(3, 3, 1) + squareOf(6, 0, 1)},
        ComboCase{"DiagonalBall", SkillX, SkillCaiqiu, diagonalsOf(3, 3) + cell(3, 2)},
        ComboCase{"CrossBall", SkillHV, SkillCaiqiu,
                  rowOf(0) + colOf(6) + rowOf(3) + colOf(3) + rowOf(6) + colOf(0)},
        ComboCase{"BallRow", SkillCaiqiu, SkillH, rowOf(0) + rowOf(3) + rowOf(6)},
        ComboCase{"BallColumn", SkillCaiqiu, SkillV, colOf(0) + colOf(2) + colOf(6) + cell(3, 3)},
        ComboCase{"BallBomb", SkillCaiqiu, SkillBomb,
                  squareOf(0, 6, 1) + squareOf(3, 2, 1) + squareOf(6, 0, 1)},
        ComboCase{"BallDiagonal", SkillCaiqiu, SkillX, diagonalsOf(3, 2) + diagonalsOf(0, 6) + cell(3, 3)},
        ComboCase{"BallCross", SkillCaiqiu, SkillHV,
                  rowOf(0) + colOf(6) + rowOf(3) + colOf(2) + rowOf(6) + colOf(0)},
        // Two colour balls clear the board; a ball and a plain piece take that piece's colour.
        ComboCase{"BallBall", SkillCaiqiu, SkillCaiqiu, everything()},
        ComboCase{"BallPlain", SkillCaiqiu, SkillNone, cell(0, 6) + cell(3, 2) + cell(6, 0) + cell(3, 3)},
        ComboCase{"PlainBall", SkillNone, SkillCaiqiu, cell(0, 6) + cell(3, 3) + cell(6, 0) + cell(3, 2)}),
    [](const testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

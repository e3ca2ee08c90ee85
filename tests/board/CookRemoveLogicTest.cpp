// The removal step and the effects of specials, played out on headless boards.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Classes/board/CookMeteor.h"
#include "board/BoardFixture.h"
#include "engine/audio/RecordingAudioDevice.h"

using namespace cooktest;

namespace {

// A 5 × 5 board without lines, every piece fixed.
BoardLevel fiveByFive() {
    // The letter at (r, c) is 'A' + (r + c) % 5: each row and column holds the five kinds once, so
    // no two neighbours match. For example (2, 4) is 6 % 5 = 1, a "B". The tests below rely on
    // this to tell from the letters left over which cells were cleared.
    return BoardLevel({"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"},
                      {"ABCDE", "BCDEA", "CDEAB", "DEABC", "EABCD"});
}

}  // namespace

// The tests call the removal logic directly instead of swapping pieces, then let frames run and
// compare the pictures of the board and the reports. Called right after build(), an effect meets
// plain pieces; with specials on the board the order is makeSpecial(), ready(), then the effect,
// as a fresh special is passed over until a quiet frame has gone by.
class CookRemoveLogicTest : public BoardFixture {
protected:
    // Gives a piece a special; it takes part in effects again after the next quiet frame (ready()).
    void makeSpecial(int row, int col, SkillType skill) { at(row, col)->ChangeObjSkillType(skill); }
    void ready() { step(); }
    // Seconds until `done` holds, stepping frame by frame (at most `limit`); -1 when it never does.
    double timeUntil(const std::function<bool()>& done, double limit = 5) {
        // The condition is tested after a step, so the result is a whole number of frames and at
        // least one, even if the condition held before. Time really passes on the board: a second
        // call counts from where the first one ended, which is why callers add the two results.
        // The tolerances of 1.5 or 2.5 frames absorb this rounding.
        for (int frame = 1; frame * kFrame <= limit; ++frame) {
            step();
            if (done()) return frame * kFrame;
        }
        return -1;
    }
    // Points reported for the pieces of one kind. The two report lists run in parallel: entry i of
    // the scores belongs to entry i of the removed kinds.
    int scoreOf(const std::string& kind) const {
        int total = 0;
        for (std::size_t i = 0; i < reports().removedObjs.size(); ++i)
            if (reports().removedObjs[i] == kind) total += reports().removedScores[i];
        return total;
    }
};

// --- row, column, cross, diagonals, area ---

TEST_F(CookRemoveLogicTest, ARowSpecialAtTheEndOfARowOfRowSpecialsClearsTheirColumns) {
    // The hit at (2, 4) fires along row 2. The specials at columns 0 to 3 are turned and clear
    // their columns, while column 4 loses just its piece in row 2, since the special there fired
    // as a row itself. That leaves E, A, C, D in the last column.
    ASSERT_TRUE(build(fiveByFive()));
    for (int col = 0; col < 5; ++col) makeSpecial(2, col, SkillH);
    ready();
    logic()->CheckObj(at(2, 4), SkillNone);
    // Two frames are enough to see the turned specials before they go. In the picture a row takes
    // five characters and a line break, so row 2 starts at 2 × 6 = 12.
    step(2);
    // The row effect turned every row special it reached into a column special.
    EXPECT_EQ(specials().substr(12, 5), "||||.");
    settle();
    EXPECT_EQ(pieces(), rows({"....E", "....A", ".....", "....C", "....D"}));
    EXPECT_TRUE(sound());
}

// The cross alone would reach row 2 and column 2. Column 0 can be cleared only by the row special
// at (2, 0), and only if it fires as a column: as a row it would hit the cells that the cross has
// already taken.
TEST_F(CookRemoveLogicTest, ACrossSetsOffARowSpecialOnItsRowAsAColumn) {
    ASSERT_TRUE(build(fiveByFive()));
    makeSpecial(2, 2, SkillHV);
    makeSpecial(2, 0, SkillH);
    ready();
    logic()->CheckObj(at(2, 2), SkillNone);
    step();
    // In the same frame: the row special went off at once, as a column.
    EXPECT_TRUE(at(2, 0)->getIsUseSkill());
    // Column 0 is marked from top to bottom after a single frame, whereas the row effect in the
    // test before needs its wave to reach the specials first.
    EXPECT_EQ(removals(), rows({"m.m..", "m.m..", "mmrmm", "m.m..", "m.m.."}));
    settle();
    EXPECT_EQ(pieces(), rows({".B.DE", ".C.EA", ".....", ".E.BC", ".A.CD"}));
}

// The mirror case of the row effect: a column special fired along column 1 would add nothing, so
// the one at (3, 1) becomes a row special and clears row 3. Column 1 and row 3 are what is missing
// at the end.
TEST_F(CookRemoveLogicTest, AColumnEffectTurnsColumnSpecialsIntoRowSpecials) {
    ASSERT_TRUE(build(fiveByFive()));
    makeSpecial(0, 1, SkillV);
    makeSpecial(3, 1, SkillV);
    ready();
    logic()->CheckObj(at(0, 1), SkillNone);
    step(2);
    EXPECT_EQ(at(3, 1)->getObjSkillType(), SkillH);
    settle();
    EXPECT_EQ(pieces(), rows({"A.CDE", "B.DEA", "C.EAB", ".....", "E.BCD"}));
}

// One effect fired by position on a plain board, with no special involved, so that the score is
// that of the effect alone.
struct AreaCase {
    const char* name;
    std::function<void(CookRemoveLogic*)> fire;
    std::vector<std::string> left;  // the pieces that stay
    int score;                      // points of the whole effect
};

class CookRemoveLogicAreaTest : public CookRemoveLogicTest, public testing::WithParamInterface<AreaCase> {};

TEST_P(CookRemoveLogicAreaTest, ClearsItsAreaAndScoresIt) {
    const AreaCase& c = GetParam();
    ASSERT_TRUE(build(fiveByFive()));
    c.fire(logic());
    settle();
    EXPECT_EQ(pieces(), rows(c.left));
    // Points are added up per piece, so overlaps and edges show in the sum: the cross has 5 + 5 -
    // 1 = 9 pieces because its centre counts once, and the area of radius 1 has 3 × 3 = 9 pieces
    // for 9 × 35 = 315 points.
    EXPECT_EQ(reports().totalScore(), c.score);
    EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(
    Effects, CookRemoveLogicAreaTest,
    testing::Values(AreaCase{"Row",
                             [](CookRemoveLogic* l) { l->ExplodeObjH(1, 2); },
                             {"ABCDE", ".....", "CDEAB", "DEABC", "EABCD"},
                             5 * 25},
                    AreaCase{"Column",
                             [](CookRemoveLogic* l) { l->ExplodeObjV(4, 0); },
                             {".BCDE", ".CDEA", ".DEAB", ".EABC", ".ABCD"},
                             5 * 25},
                    AreaCase{"Cross",
                             [](CookRemoveLogic* l) { l->ExplodeObjHV(0, 4); },
                             {".....", "BCDE.", "CDEA.", "DEAB.", "EABC."},
                             9 * 25},
                    // The centre scores 25, the eight others on the diagonals 15 each.
                    AreaCase{"Diagonals",
                             [](CookRemoveLogic* l) { l->ExplodeObjX(2, 2); },
                             {".BCD.", "B.D.A", "CD.AB", "D.A.C", ".ABC."},
                             25 + 8 * 15},
                    AreaCase{"Area",
                             [](CookRemoveLogic* l) { l->ExplodeObjBOMB(2, 2, 1); },
                             {"ABCDE", "B...A", "C...B", "D...C", "EABCD"},
                             9 * 35},
                    // Radius 2 at the corner covers only the nine positions on the board.
                    AreaCase{"AreaAtTheEdge",
                             [](CookRemoveLogic* l) { l->ExplodeObjBOMB(0, 0, 2); },
                             {"...DE", "...EA", "...AB", "DEABC", "EABCD"},
                             9 * 35}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST_F(CookRemoveLogicTest, ARemovalWaveStartsOneTenthOfASecondApartFromTheCentre) {
    ASSERT_TRUE(build(fiveByFive()));
    logic()->ExplodeObjH(0, 0);
    // The centre and its direct neighbour share index 0; from there the index grows by one per
    // cell, so the piece four cells away has 4 - 1 = 3 and waits 3 × 0.1 s.
    EXPECT_EQ(at(0, 0)->getRemoveIndex(), 0);
    EXPECT_EQ(at(0, 1)->getRemoveIndex(), 0);
    EXPECT_EQ(at(0, 4)->getRemoveIndex(), 3);
    // The last of the row reports itself 0.3 s after the first.
    ASSERT_GT(timeUntil([this] { return !reports().removedObjs.empty(); }), 0);
    // The wait above has already run the board up to the first report, so the time measured here
    // is the gap between the first and the fifth.
    EXPECT_NEAR(timeUntil([this] { return reports().removedObjs.size() == 5; }), 0.3, 1.5 * kFrame);
}

TEST_F(CookRemoveLogicTest, EffectsPassOverPiecesThatAreNotHitByEffects) {
    // The table row and the animation for "G" are added before build(), so that the kind is known
    // when the level is set up.
    tables.pieces += "G,20,Cook_G,N,N,N,N,N,3,N,N,N,N,N,N,N,1,N,N,,,,Cook_G\n";
    registerSyntheticPiece("Cook_G", "Cook_G");
    ASSERT_TRUE(build(BoardLevel({"XXXX"}, {"AGBA"})));
    logic()->ExplodeObjH(0, 0);
    settle();
    EXPECT_EQ(pieces(), ".G..") << "the effect is not stopped by it either";
}

// --- colour balls ---

TEST_F(CookRemoveLogicTest, AColourBallTakesItsColourFromItsNeighbourhood) {
    // The 3 × 3 block around the ball at (1, 2) covers columns 1 to 3. Its first piece in reading
    // order is a "C", and the board has three of them: (0, 1), (0, 3) and (1, 1). The other pieces
    // of the block stay, as the choice falls on one colour for the whole board.
    ASSERT_TRUE(build(BoardLevel({"XXXXX", "XXXXX", "XXXXX"}, {"ACBCA", "BCNDB", "ADBEA"})));
    CookGameObj* ball = at(1, 2);
    ready();
    // Hit as a cross hits it (a ball already being removed does not go off).
    logic()->CheckSkill(ball, SkillNone);
    // The first removable piece of the 3 × 3 block, top row first: the "C" at (0, 1).
    EXPECT_EQ(removals(), rows({".r.r.", ".rr..", "....."}));
    settle();
    EXPECT_EQ(pieces(), rows({"A.B.A", "B..DB", "ADBEA"}));
    // The ball goes too but is reported under its own kind, so the sum for "C" is that of its
    // three pieces, 165 points.
    EXPECT_EQ(scoreOf("C"), 3 * 55);
}

// The ball at (1, 0) has three neighbours, each a "K" that cannot be removed. The nearest "A" is
// two columns away and outside the block, so no colour is found. The ball stays on the board and
// keeps its skill type, but its use is marked as spent.
TEST_F(CookRemoveLogicTest, AColourBallWithoutARemovableNeighbourDoesNothing) {
    ASSERT_TRUE(build(BoardLevel({"XXXX", "XXXX"}, {"KKAB", "NKBA"})));
    ready();
    CookGameObj* ball = at(1, 0);
    logic()->CheckSkill(ball, SkillNone);
    settle();
    EXPECT_EQ(pieces(), rows({"KKAB", "NKBA"}));
    EXPECT_TRUE(ball->getIsUseSkill()) << "its special is spent";
    EXPECT_EQ(ball->getObjSkillType(), SkillCaiqiu);
}

TEST_F(CookRemoveLogicTest, FlightsTakeTheirDistanceOverFourHundredPointsASecond) {
    // Cells are 90 points: the "A" four cells to the right of the ball flies 360 points, 0.9 s.
    ASSERT_TRUE(build(BoardLevel({"XXXXX", "XXXXX"}, {"NBCDA", "ACDBE"})));
    CookGameObj* ball = at(0, 0);
    CookGameObj* far = at(0, 4);
    CookGameObj* near = at(1, 0);
    logic()->removeHomochromy(at(1, 0), ball);
    // These values are set in the call itself, before a frame has run: the target counts as being
    // removed while the flight is still on its way, and it already carries its 55 points.
    EXPECT_EQ(far->getcaiqiuxiaochu(), 5);
    EXPECT_TRUE(far->getIsRemoveing());
    EXPECT_EQ(far->getScore(), 55);
    // Each target is handed to its removal after its flight and the 0.6 s of the trail's end.
    const double nearGone = timeUntil([&] { return near->getIsNeedRemove(); });
    // One cell down is 90 points, so 90 / 400 + 0.6 = 0.825 s.
    EXPECT_NEAR(nearGone, 90.0 / 400 + 0.6, 2.5 * kFrame);
    // The second wait starts when the first has ended, so the first is added to get the time since
    // the start: 0.9 + 0.6 = 1.5 s for the far piece.
    const double farGone = timeUntil([&] { return far->getIsNeedRemove(); }) + nearGone;
    EXPECT_NEAR(farGone, 360.0 / 400 + 0.6, 2.5 * kFrame);
    settle();
    EXPECT_EQ(pieces(), rows({".BCD.", ".CDBE"}));
    EXPECT_EQ(scoreOf("A"), 2 * 55);
}

TEST_F(CookRemoveLogicTest, TheBallGoesWhenItsLongestFlightHasArrived) {
    ASSERT_TRUE(build(BoardLevel({"XXXXX"}, {"NBCDA"})));
    CookGameObj* ball = at(0, 0);
    // Keeps the ball alive past its removal from the board, until the matching release() at the
    // end.
    ball->retain();
    logic()->removeHomochromy(at(0, 4), ball);
    // The ball gives up its special as soon as the flights start, so it leaves later as a piece
    // with nothing left to fire. It goes at 0.91 s, well before its target, which also waits for
    // the 0.6 s of the trail.
    EXPECT_EQ(ball->getObjSkillType(), SkillNone);
    // T = 0.9 s, then 0.01 s: the ball reports itself.
    const double gone = timeUntil([this] {
        const auto& removed = reports().removedObjs;
        return std::find(removed.begin(), removed.end(), "N") != removed.end();
    });
    EXPECT_NEAR(gone, 0.91, 2.5 * kFrame);
    ball->release();
}

TEST_F(CookRemoveLogicTest, FlightsShowTheirTrailsAboveTheMask) {
    ASSERT_TRUE(build(BoardLevel({"XXXX"}, {"NABA"})));
    logic()->removeHomochromy(at(0, 1), at(0, 0));
    // Flights are counted straight after the call, before any frame: one node for each of the two
    // "A". A flight is told from the other children of the board by its order and by the trail it
    // carries.
    int flights = 0;
    for (engine::Node* child : board->getChildren())
        if (child->getZOrder() == CookRemoveLogic::kZFlight && child->getChildByTag(CookMeteor::kTagTrail))
            ++flights;
    EXPECT_EQ(flights, 2);
    settle();
    // A settled board says nothing about the trails, so 60 more frames are given for the flight
    // nodes to finish.
    step(60);
    flights = 0;
    for (engine::Node* child : board->getChildren())
        if (child->getZOrder() == CookRemoveLogic::kZFlight && child->getChildByTag(CookMeteor::kTagTrail))
            ++flights;
    EXPECT_EQ(flights, 0) << "each flight node leaves when it has arrived";
}

TEST_F(CookRemoveLogicTest, ARowEffectThroughAColourBallSendsItsColour) {
    // The row effect started by a plain "A" at (0, 0): the ball on the row clears every "A".
    ASSERT_TRUE(build(BoardLevel({"XXXXX", "XXXXX"}, {"ABNCD", "BACAD"})));
    ready();  // the ball takes part from its first quiet frame
    // The colour comes from the centre of the effect and not from the ball's surroundings. Taken
    // from its 3 × 3 block the ball would have chosen the "B" at (0, 1) and cleared the "B" at (1,
    // 0), which must still be there.
    logic()->ExplodeObjH(0, 0);
    settle();
    EXPECT_EQ(pieces(), rows({".....", "B.C.D"}));
    // The picture shows a blank for an empty cell and a dot for a piece without a special, so the
    // three pieces left are plain.
    EXPECT_EQ(specials(), rows({"     ", ". . ."}));
}

// The centre at (0, 0) is an "A", so the ball at (0, 2) picks the "A" at (2, 4), far from the row
// that was fired. As a row special it takes row 2 with it when it goes. Row 1 holds no "A" and
// stays whole.
TEST_F(CookRemoveLogicTest, ARowEffectFromARowSpecialMakesEveryTargetARowSpecial) {
    // Started directly (as a swap combination does) while the centre still carries its special: the
    // targets become row specials and go off when they are removed.
    ASSERT_TRUE(build(BoardLevel({"XXXXX", "XXXXX", "XXXXX"}, {"ABNCD", "BDCEB", "CEBDA"})));
    makeSpecial(0, 0, SkillH);
    ready();
    CookGameObj* target = at(2, 4);
    logic()->ExplodeObjH(0, 0);
    EXPECT_EQ(target->getObjSkillType(), SkillH) << "at once, the value only";
    EXPECT_TRUE(target->getIsRmoveBuff());
    settle();
    EXPECT_EQ(pieces(), rows({".....", "BDCEB", "....."}));
}

TEST_F(CookRemoveLogicTest, TwoColourBallsOnANineByNineBoardClearTheLastPieceAfter1Point8Seconds) {
    BoardLevel level;
    for (int r = 0; r < 9; ++r) {
        level.tiles.push_back("XXXXXXXXX");
        std::string row;
        // A step to the right adds 2 and a step down adds 1, modulo 5, so neighbours differ and
        // the board has no lines of its own. The two balls are put in afterwards, side by side.
        for (int c = 0; c < 9; ++c) row += static_cast<char>('A' + (r + 2 * c) % 5);
        level.pieces.push_back(row);
    }
    level.pieces[4][4] = 'N';
    level.pieces[4][5] = 'N';
    ASSERT_TRUE(build(level));
    CookGameObj* first = at(0, 0);
    CookGameObj* last = at(8, 8);
    logic()->removeALL(at(4, 5), at(4, 4));
    EXPECT_EQ(last->getScore(), 55);
    EXPECT_TRUE(last->getIsRemoveing());
    // The piece at index i is handed to its removal after 0.2 + 0.02 × i seconds.
    const double firstAt = timeUntil([&] { return first->getIsNeedRemove(); });
    EXPECT_NEAR(firstAt, 0.2, 1.5 * kFrame);
    // Positions count row by row over 9 columns, so (8, 8) is index 8 × 9 + 8 = 80 and its time is
    // 0.2 + 0.02 × 80 = 1.8 s. The wait for the first piece is added, as the second wait begins
    // there.
    const double lastAt = timeUntil([&] { return last->getIsNeedRemove(); }) + firstAt;
    EXPECT_NEAR(lastAt, 1.8, 1.5 * kFrame);
    settle();
    EXPECT_EQ(pieces(), rows({".........", ".........", ".........", ".........", ".........", ".........",
                              ".........", ".........", "........."}));
    // 81 cells less the two balls leave 79 pieces, for 4345 points.
    EXPECT_EQ(reports().totalScore(), 79 * 55) << "the balls themselves score nothing";
}

// --- neighbours, cells and overlays ---

struct NeighbourCase {
    // Who breaks depends on two things: a piece removed by a match breaks its neighbours whatever
    // its kind says, and a piece removed by an effect does so only if its kind has the flag set.
    const char* name;
    const char* onBlast;  // affectsNeighboursOnBlast of "A"
    bool byEffect;
    bool breaks;
};

class CookRemoveLogicNeighbourTest : public CookRemoveLogicTest,
                                     public testing::WithParamInterface<NeighbourCase> {};

TEST_P(CookRemoveLogicNeighbourTest, BreaksNeighboursThatBreakNextToARemoval) {
    const NeighbourCase& c = GetParam();
    std::string& pieces_ = tables.pieces;
    const std::string plain = "A,1,Cook_A,Y,Y,Y,N,N,3,Y,N,";
    // Rewrites the last of the listed columns in the row of "A" and leaves the rest of the row as
    // it was. The prefix must match the table exactly: if it is not found, replace() throws
    // because the position lies past the end. It has to happen before build().
    pieces_.replace(pieces_.find(plain), plain.size(),
                    std::string("A,1,Cook_A,Y,Y,Y,N,N,3,Y,") + c.onBlast + ",");
    // "K" (neighbourEffect 2) beside and below the "A"; "B" (3) never breaks.
    ASSERT_TRUE(build(BoardLevel({"XXX", "XXX"}, {"AKB", "KBC"})));
    // The flag says what removes the piece, so it is set before the hit that starts the removal.
    at(0, 0)->setIsRemoveByKill(c.byEffect);
    logic()->CheckObj(at(0, 0), SkillNone);
    settle();
    EXPECT_EQ(pieces(), c.breaks ? rows({"..B", ".BC"}) : rows({".KB", "KBC"}));
}

INSTANTIATE_TEST_SUITE_P(Neighbours, CookRemoveLogicNeighbourTest,
                         testing::Values(NeighbourCase{"ByAMatch", "N", false, true},
                                         NeighbourCase{"ByAnEffect", "N", true, false},
                                         NeighbourCase{"ByAnEffectWhenItsKindSaysSo", "Y", true, true}),
                         [](const testing::TestParamInfo<NeighbourCase>& info) {
                             return std::string(info.param.name);
                         });

// The board is one cell to test and a plain "X" with a "B" beside it, which must come out
// unchanged. The piece goes in each case, whether or not the cell loses a layer.
struct CellCase {
    const char* name;
    const char* tile;
    const char* piece;
    const char* after;  // the cell kind afterwards
    int reported;       // cell removals reported
};

class CookRemoveLogicCellTest : public CookRemoveLogicTest, public testing::WithParamInterface<CellCase> {};

TEST_P(CookRemoveLogicCellTest, TakesALayerOffTheCellUnderARemovedPiece) {
    const CellCase& c = GetParam();
    ASSERT_TRUE(build(BoardLevel({std::string(c.tile) + "X"}, {std::string(c.piece) + "B"})));
    logic()->CheckObj(at(0, 0), SkillNone);
    settle();
    EXPECT_EQ(cells(), std::string(c.after) + "X");
    // A report is made per layer and not per cell cleared: "2" becoming "1" counts as one. The
    // wrong kind on "S" gives none.
    EXPECT_EQ(static_cast<int>(reports().removedGrids.size()), c.reported);
    EXPECT_EQ(pieces(), ".B");
    EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CookRemoveLogicCellTest,
    testing::Values(CellCase{"OneLayer", "1", "A", "X", 1}, CellCase{"TwoLayers", "2", "A", "1", 1},
                    CellCase{"PlainCell", "X", "A", "X", 0},
                    // "S" is cleared only by "A".
                    CellCase{"ItsOwnKind", "S", "A", "X", 1}, CellCase{"AnotherKind", "S", "C", "S", 0}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// A cage takes the hit in place of the piece, a layer at a time, while jam lets the hit through
// and vanishes with the piece. Either way the cell below keeps its layer for that hit. The last
// field is read only when the piece survives the first hit.
struct OverlayCase {
    const char* name;
    const char* overlay;
    const char* after;  // the overlay afterwards
    bool pieceGoes;
    bool secondHitGoes;  // a shielded piece: the next hit reaches it
};

class CookRemoveLogicOverlayTest : public CookRemoveLogicTest,
                                   public testing::WithParamInterface<OverlayCase> {};

TEST_P(CookRemoveLogicOverlayTest, TheOverlayTakesTheHitForItsCell) {
    const OverlayCase& c = GetParam();
    // The overlays are written with a space between them, as a name such as "C2" takes two
    // characters.
    ASSERT_TRUE(build(BoardLevel({"1X"}, {"AB"}, {std::string(c.overlay) + " ."})));
    CookGameObj* piece = at(0, 0);
    logic()->CheckObj(piece, SkillNone);
    settle();
    EXPECT_EQ(overlays(), std::string(c.after) + ".");
    EXPECT_EQ(cells(), "1X") << "the cell under the overlay is spared";
    if (c.pieceGoes) {
        EXPECT_EQ(pieces(), ".B");
        EXPECT_EQ(reports().removedObjs, std::vector<std::string>{"A"});
    } else {
        // Shielded: an ordinary piece again, and nothing was reported.
        ASSERT_EQ(at(0, 0), piece);
        EXPECT_FALSE(piece->getIsRemoveing());
        EXPECT_FALSE(piece->getIsNeedRemove());
        EXPECT_TRUE(reports().removedObjs.empty());
        // The board goes on: the next hit takes the next layer.
        logic()->CheckObj(piece, SkillNone);
        settle();
        EXPECT_EQ(pieces(), c.secondHitGoes ? ".B" : "AB");
        // With the single cage gone, the second hit removes the piece and takes the cell from "1"
        // to "X". Under the double cage that hit is spent on the last layer, so piece and cell are
        // both still there.
        EXPECT_EQ(cells(), c.secondHitGoes ? "XX" : "1X");
    }
    EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(Overlays, CookRemoveLogicOverlayTest,
                         testing::Values(OverlayCase{"CageShields", "C", ".", false, true},
                                         OverlayCase{"DoubleCageLosesOneLayer", "C2", "C", false, false},
                                         OverlayCase{"JamGoesWithItsPiece", "J", ".", true, true}),
                         [](const testing::TestParamInfo<OverlayCase>& info) {
                             return std::string(info.param.name);
                         });

// Being movable depends on the kind and on the overlay: "A" and "B" can both move, but the cage
// holds the "A". "K" can be neither moved nor removed directly; it goes only by breaking next to a
// removal.
TEST_F(CookRemoveLogicTest, PiecesUnderACageCannotBeMoved) {
    ASSERT_TRUE(build(BoardLevel({"XXX"}, {"ABK"}, {"C.."})));
    EXPECT_FALSE(logic()->isCanMove(at(0, 0)));
    EXPECT_TRUE(logic()->isCanMove(at(0, 1)));
    EXPECT_FALSE(logic()->isCanMove(at(0, 2))) << "its kind cannot move";
    EXPECT_TRUE(logic()->isCanMove(nullptr)) << "an empty position";
    EXPECT_TRUE(logic()->isCanRemove(at(0, 1)));
    EXPECT_FALSE(logic()->isCanRemove(at(0, 2)));
}

// --- successors and merges ---

TEST_F(CookRemoveLogicTest, ASpecialIsMadeByRemovingThePieceWithItsKind) {
    // The second argument names the special to leave behind, and SkillNone leaves the cell empty.
    // The new piece appears once the old one has gone, so the pictures are read after the board
    // has settled. Index 7 is row 1, column 1 (1 × 6 + 1) and index 14 is row 2, column 2.
    ASSERT_TRUE(build(fiveByFive()));
    logic()->CheckObj(at(1, 1), SkillV);
    settle();
    EXPECT_EQ(pieces().substr(7, 1), "C") << "a fresh piece of the same kind";
    EXPECT_EQ(specials().substr(7, 1), "|");
    // The "E" at (2, 2) does not come back with a special, as the "C" did: its place is taken by a
    // piece of another kind.
    logic()->CheckObj(at(2, 2), SkillCaiqiu);
    settle();
    EXPECT_EQ(pieces().substr(14, 1), "N") << "a colour ball is a piece of kind N";
    EXPECT_EQ(specials().substr(14, 1), "o");
    EXPECT_TRUE(sound());
}

TEST_F(CookRemoveLogicTest, SuccessorAndMergePiecesTakeTheCell) {
    // "W" leaves a "P" when it goes; three "M" merge into one "P" at the compound piece.
    std::string& kinds = tables.pieces;
    // Puts "P" as the successor into the row of "W" in place of "N"; like the other table changes
    // it comes before build().
    const std::string walnut = "W,12,Cook_W,N,Y,Y,N,";
    kinds.replace(kinds.find(walnut), walnut.size(), "W,12,Cook_W,N,Y,Y,P,");
    ASSERT_TRUE(build(BoardLevel({"XXXXX"}, {"WAMMM"})));
    logic()->CheckObj(at(0, 0), SkillNone);
    // The three "M" are marked for removal by hand, as a finished chain would leave them. The one
    // at column 3 is marked as the compound piece first, so the merged "P" appears there and the
    // cells at columns 2 and 4 stay empty.
    at(0, 3)->setIsCompound(true);
    for (int col = 2; col < 5; ++col) at(0, col)->setIsNeedRemove(true);
    settle();
    EXPECT_EQ(pieces(), "PA.P.");
    EXPECT_TRUE(sound());
}

// --- picking ---

TEST_F(CookRemoveLogicTest, PicksTheMovablePieceUnderAPoint) {
    ASSERT_TRUE(build(BoardLevel({"XXX", "XXX"}, {"ABK", "CDE"})));
    struct Case {
        engine::Vec2 point;
        CookGameObj* expected;
    };
    const engine::Vec2 centre = board->positionOfItem(0, 1);
    // The offset of 41 on both axes is a corner of the body, half of 84 being 42. It lies about 58
    // points from the centre, so the body is tested as a square and not as a circle.
    const Case cases[] = {
        {centre, at(0, 1)},
        {centre + engine::Vec2(41, 41), at(0, 1)},  // within its 84-point body
        {board->positionOfItem(0, 2), nullptr},     // "K" cannot move
        {board->positionOfItem(1, 0), at(1, 0)},
        {engine::Vec2(700, 100), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logic()->ObjOfPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(CookRemoveLogicTest, APieceInRemovalIsNotHitTwice) {
    ASSERT_TRUE(build(fiveByFive()));
    // The three calls come before any frame has run, so the marks set by the first must already
    // hold for the others: the repeated row adds nothing and the column adds 4, as (0, 2) is
    // taken. Counting each hit would give 15.
    logic()->ExplodeObjH(0, 0);
    logic()->ExplodeObjH(0, 0);
    logic()->ExplodeObjV(0, 2);
    settle();
    // Row 0 and the rest of column 2, each piece once.
    EXPECT_EQ(reports().removedObjs.size(), 9u);
}

TEST_F(CookRemoveLogicTest, AFiredSpecialNeverFiresAgain) {
    ASSERT_TRUE(build(fiveByFive()));
    // From the middle of a 5 × 5 board the diagonals reach two cells in four directions, so one
    // firing removes 1 + 4 × 2 = 9 pieces.
    makeSpecial(2, 2, SkillX);
    ready();
    logic()->CheckSkill(at(2, 2), SkillNone);
    logic()->CheckSkill(at(2, 2), SkillNone);
    settle();
    EXPECT_EQ(reports().removedObjs.size(), 9u);
}

TEST_F(CookRemoveLogicTest, ThePlayModeForgetsAPieceThatStartsItsRemoval) {
    ASSERT_TRUE(build(fiveByFive()));
    logic()->setFirstObj(at(0, 0));
    logic()->setSecondObj(at(0, 1));
    // The second piece is forgotten within the call itself, before a frame has run, so a swap
    // cannot go on with a piece that is on its way out. The first piece is not touched by that and
    // is dropped later.
    logic()->CheckObj(at(0, 1), SkillNone);
    EXPECT_EQ(logic()->getSecondObj(), nullptr);
    EXPECT_EQ(logic()->getFirstObj(), at(0, 0));
    settle();
    EXPECT_EQ(logic()->getFirstObj(), nullptr) << "a quiet frame without a finger down clears both";
}

// --- sounds and effect animations ---

struct SoundCase {
    // The effect gets the board as well as the logic, because two of the cases need the pieces
    // themselves and not just a position. The sound is given without its folder and ending.
    const char* name;
    std::function<void(CookRemoveLogic*, CookMapLayer*)> fire;
    const char* sound;
};

class CookRemoveLogicSoundTest : public CookRemoveLogicTest, public testing::WithParamInterface<SoundCase> {
protected:
    void SetUp() override {
        CookRemoveLogicTest::SetUp();
        std::string list = "{\"soundUrl\": [";
        // Builds a list of one-entry objects such as {"skillH": "sounds/skillH.ogg"}; a comma is
        // put before each entry but the first, which is recognised by the opening bracket at the
        // end of the text.
        for (const char* name : {"skillH", "skillV", "skillHV", "skillX", "caiqiu", "Cook_K", "Cook_A"})
            list += std::string(list.back() == '[' ? "" : ", ") + "{\"" + name + "\": \"sounds/" + name +
                    ".ogg\"}";
        content.write("DocJSON/voice.json", list + "]}");
        // The list is read here, so the file has to be written before, and sound is switched on so
        // that the test does not depend on a stored setting.
        CookSoundController::shareSoundController()->InitSoundData("DocJSON/voice.json");
        CookUserData::sharedUserData()->SetIsSoundOn(true);
    }
};

TEST_P(CookRemoveLogicSoundTest, EachEffectPlaysItsSound) {
    ASSERT_TRUE(build(BoardLevel({"XXX", "XXX"}, {"AKB", "CDA"})));
    // Drops what was played while the board was set up, so that a match can come only from the
    // effect.
    runner->audio().clear();
    GetParam().fire(logic(), board);
    // No frame runs in between: the sound must be started by the call itself and not by a later
    // step of the removal.
    const std::vector<std::string> played = runner->audio().effectsPlayed();
    const std::string expected = std::string("sounds/") + GetParam().sound + ".ogg";
    EXPECT_NE(std::find(played.begin(), played.end(), expected), played.end())
        << testing::PrintToString(played);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, CookRemoveLogicSoundTest,
    testing::Values(
        SoundCase{"Row", [](CookRemoveLogic* l, CookMapLayer*) { l->ExplodeObjH(0, 0); }, "skillH"},
        SoundCase{"Column", [](CookRemoveLogic* l, CookMapLayer*) { l->ExplodeObjV(0, 0); }, "skillV"},
        SoundCase{"Cross", [](CookRemoveLogic* l, CookMapLayer*) { l->ExplodeObjHV(0, 0); }, "skillHV"},
        SoundCase{"Diagonals", [](CookRemoveLogic* l, CookMapLayer*) { l->ExplodeObjX(0, 0); }, "skillX"},
        SoundCase{"ColourBall",
                  [](CookRemoveLogic* l, CookMapLayer* b) {
                      // A plain "C" plays the part of the ball, which shows that the sound belongs
                      // to the call and not to the kind of the piece.
                      l->removeHomochromy(b->getObj(0, 0), b->getObj(1, 0));
                  },
                  "caiqiu"},
        // A neighbour that breaks plays the sound named by its kind's animation name.
        SoundCase{"NeighbourBreaks",
                  [](CookRemoveLogic* l, CookMapLayer* b) { l->EffectNObj(b->getObj(0, 0)); }, "Cook_K"}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST_F(CookRemoveLogicTest, EffectAnimationsPlayAboveThePiecesAndLeaveWhenDone) {
    ASSERT_TRUE(build(fiveByFive()));
    // Lists the running effect animations as "armature:movement". The test of the order keeps out
    // other armatures among the board's children.
    auto effects = [this] {
        std::vector<std::string> found;
        for (engine::Node* child : board->getChildren())
            if (auto* armature = dynamic_cast<MyArmature*>(child);
                armature && child->getZOrder() == CookRemoveLogic::kZEffect)
                found.push_back(armature->getArmatureName() + ":" + armature->getCurrentMovement());
        return found;
    };
    logic()->ExplodeObjH(1, 1);
    logic()->ExplodeObjBOMB(3, 3, 1);
    logic()->PlayZhadan(at(0, 4));
    // Read before the first frame, in the order in which they were started. The row and the area
    // share one armature and differ in the movement, while the third effect has an armature of its
    // own.
    EXPECT_EQ(effects(), (std::vector<std::string>{"tx_Light_skill:tx_Light_skill_H",
                                                   "tx_Light_skill:tx_Light_skill_zhadan",
                                                   "tx_zhadan:tx_zhadan_Remove"}));
    stepSeconds(0.6);  // the stand-in movements last 0.5 s
    EXPECT_TRUE(effects().empty());
}

// The move search, the shuffle of a stuck board (and the boards no shuffle can help), and the hint
// an idle player is shown.
#include <algorithm>
#include <map>

#include "board/SwapBoardFixture.h"
#include "engine/audio/RecordingAudioDevice.h"

using namespace cooktest;

namespace {

// A 5 × 5 board on which no two neighbours share a colour, so it has no move at all; cases put the
// pieces of their pattern in F, a colour found nowhere else.
const std::vector<std::string> kStuck = {"ABCDE", "CDEAB", "EABCD", "BCDEA", "DEABC"};

// Takes the rows by value, so the shared pattern stays intact and each case edits its own copy.
// Every code is (row, column, letter): with(kStuck, {{2, 2, 'F'}}) turns row 2 from "EABCD" into
// "EAFCD".
std::vector<std::string> with(std::vector<std::string> rows,
                              std::initializer_list<std::tuple<int, int, char>> codes) {
    // The indexing is unchecked, so a code must name a cell inside the pattern.
    for (const auto& [r, c, code] : codes) rows[r][c] = code;
    return rows;
}

// A skill put on a piece after the board is built. A colour ball needs no entry here, since the
// letter N in the pattern already makes one.
struct Special {
    int row, col;
    SkillType skill;
};

}  // namespace

class CookMoveModeStalemateTest : public SwapBoardFixture {
protected:
    // Call this after build(), and only for cells that hold a piece: the result of at() is used
    // without a null check.
    void give(const std::vector<Special>& specials) {
        for (const Special& s : specials) at(s.row, s.col)->ChangeObjSkillType(s.skill);
    }
    // Counts pieces per kind and ignores where they stand, so equal maps before and after a
    // shuffle mean that pieces changed places but none changed its kind. Empty cells are skipped.
    std::map<std::string, int> kindCounts() const {
        std::map<std::string, int> counts;
        for (CookGameObj* piece : board->getObjMatrix())
            if (piece) ++counts[piece->getKind().key];
        return counts;
    }
};

// --- the move search ---

struct SearchCase {
    const char* name;
    std::vector<std::string> pieces;
    // Left empty when no cell has an overlay; otherwise one string per row, laid out like the
    // pieces.
    std::vector<std::string> overlays;
    std::vector<Special> specials;
    // The expected result of CheckGameStalemate(), which despite its name returns true when the
    // board has a move and false when it is stuck.
    bool move;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SearchCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveModeSearchTest : public CookMoveModeStalemateTest,
                               public testing::WithParamInterface<SearchCase> {};

// Asks the search directly, without stepping a frame, so neither gravity nor the shuffle can alter
// the pattern before it is judged.
TEST_P(CookMoveModeSearchTest, FindsAMoveExactlyWhenOneExists) {
    const SearchCase& c = GetParam();
    // Plain floor of the same size as the pattern. The width comes from row 0, so a case needs at
    // least one row and rows of equal length.
    std::vector<std::string> tiles(c.pieces.size(), std::string(c.pieces[0].size(), 'X'));
    ASSERT_TRUE(build(inert(BoardLevel(tiles, c.pieces, c.overlays))));
    give(c.specials);
    EXPECT_EQ(mode()->CheckGameStalemate(), c.move);
}

// Cages the cell where the pair-with-gap-on-its-left pattern keeps its third piece.
const std::vector<std::string> kCageAt11 = {".....", ".C...", ".....", ".....", "....."};
// Cages the centre, which is the gap of the across pattern in one case and the colour ball itself
// in another.
const std::vector<std::string> kCageAt22 = {".....", ".....", "..C..", ".....", "....."};

// In PairWithGapOnItsLeft, row 2 reads "EAFFD" and the third F stands at (1, 1). Swapping it with
// the A below at (2, 1) gives "EFFFD", a line of three. The caged variants keep the same letters
// and change only the overlay, so a false result there comes from the cage alone.
INSTANTIATE_TEST_SUITE_P(
    Search, CookMoveModeSearchTest,
    testing::Values(
        SearchCase{"NoMove", kStuck, {}, {}, false},
        // Each line pattern: a pair, a movable gap beside it and a third piece one step from the gap.
        SearchCase{
            "PairWithGapOnItsLeft", with(kStuck, {{2, 2, 'F'}, {2, 3, 'F'}, {1, 1, 'F'}}), {}, {}, true},
        SearchCase{
            "PairWithGapOnItsRight", with(kStuck, {{2, 2, 'F'}, {2, 1, 'F'}, {3, 3, 'F'}}), {}, {}, true},
        SearchCase{"PairWithGapBelow", with(kStuck, {{2, 2, 'F'}, {1, 2, 'F'}, {4, 2, 'F'}}), {}, {}, true},
        SearchCase{"PairWithGapAbove", with(kStuck, {{2, 2, 'F'}, {3, 2, 'F'}, {1, 1, 'F'}}), {}, {}, true},
        SearchCase{"GapBetweenAcross", with(kStuck, {{2, 1, 'F'}, {2, 3, 'F'}, {1, 2, 'F'}}), {}, {}, true},
        SearchCase{"GapBetweenDown", with(kStuck, {{1, 2, 'F'}, {3, 2, 'F'}, {2, 3, 'F'}}), {}, {}, true},
        // The same patterns fail when the third piece or the gap may not move, or the pair may not go.
        SearchCase{
            "ThirdPieceCaged", with(kStuck, {{2, 2, 'F'}, {2, 3, 'F'}, {1, 1, 'F'}}), kCageAt11, {}, false},
        SearchCase{"GapCaged", with(kStuck, {{2, 1, 'F'}, {2, 3, 'F'}, {1, 2, 'F'}}), kCageAt22, {}, false},
        SearchCase{"PairOfWalnuts", with(kStuck, {{2, 2, 'W'}, {2, 3, 'W'}, {1, 1, 'W'}}), {}, {}, false},
        // Specials side by side.
        SearchCase{"SingleColourBallMove", with(kStuck, {{2, 2, 'N'}}), {}, {}, true},
        SearchCase{"ColourBallAmongWalnuts",
                   with(kStuck, {{2, 2, 'N'}, {1, 2, 'W'}, {3, 2, 'W'}, {2, 1, 'W'}, {2, 3, 'W'}}),
                   {},
                   {},
                   false},
        SearchCase{"CagedColourBall", with(kStuck, {{2, 2, 'N'}}), kCageAt22, {}, false},
        SearchCase{"RowAndColumnSpecials", kStuck, {}, {{2, 2, SkillH}, {3, 2, SkillV}}, true},
        SearchCase{"CrossBesideAColourBall", with(kStuck, {{2, 3, 'N'}}), {}, {{2, 2, SkillHV}}, true},
        SearchCase{"BombBesideADiagonalSpecial", kStuck, {}, {{2, 2, SkillBomb}, {2, 3, SkillX}}, false},
        SearchCase{"RowSpecialBesideABomb", kStuck, {}, {{2, 2, SkillH}, {2, 3, SkillBomb}}, false}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The same stuck board is asked twice and only the finished flag differs, so the flag alone turns
// the answer to true.
TEST_F(CookMoveModeStalemateTest, AFinishedLevelAlwaysHasAMove) {
    ASSERT_TRUE(build(inert(BoardLevel(std::vector<std::string>(5, "XXXXX"), kStuck))));
    EXPECT_FALSE(mode()->CheckGameStalemate());
    CookUserData::sharedUserData()->setisGameFinished(true);
    EXPECT_TRUE(mode()->CheckGameStalemate());
    // The user data is a shared object, so the flag is cleared again lest it outlast this test.
    CookUserData::sharedUserData()->setisGameFinished(false);
}

// --- the shuffle ---

TEST_F(CookMoveModeStalemateTest, ABombBesideADiagonalSpecialIsStuckAndReshuffled) {
    // A caged piece and a crate are not shuffled; everything else is.
    BoardLevel level = inert(BoardLevel(std::vector<std::string>(5, "XXXXX"), with(kStuck, {{0, 4, 'K'}}),
                                        {"C....", ".....", ".....", ".....", "....."}));
    ASSERT_TRUE(build(level));
    give({{2, 2, SkillBomb}, {2, 3, SkillX}});
    // Kept as pointers, because the test must show that these very pieces stay in place, not
    // merely pieces of the same kind.
    CookGameObj* caged = at(0, 0);
    CookGameObj* crate = at(0, 4);
    const std::map<std::string, int> kinds = kindCounts();
    step();
    EXPECT_TRUE(mode()->getIsShuffle()) << "the first quiet frame finds the board stuck";
    step();
    EXPECT_FALSE(mode()->getIsInputAllowed()) << "no swap while the board waits for its shuffle";
    // 0.5 s after it was found stuck every shuffled piece shrinks while it turns; 0.55 s after the
    // spin began the pieces stand rearranged.
    CookGameObj* spinning = at(1, 1);
    float smallest = spinning->getScale();
    // Two steps have already run since the build, so frames always equals the total number of
    // steps. The limit of 120 lets a shuffle that never ends fail the checks below instead of
    // hanging the test.
    int frames = 2;
    bool spun = false;
    for (; frames < 120 && mode()->getIsShuffle(); ++frames) {
        step();
        // The scale is sampled on every frame because the piece is at its smallest only briefly;
        // looking after the loop would miss it.
        smallest = std::min(smallest, spinning->getScale());
        if (spinning->getActionByTag(CookMoveMode::kMoveTag)) {
            spun = true;
            // Checked on each frame of the spin, so an action that started late on the caged piece
            // or the crate would be noticed too.
            EXPECT_FALSE(caged->getActionByTag(CookMoveMode::kMoveTag));
            EXPECT_FALSE(crate->getActionByTag(CookMoveMode::kMoveTag));
        }
    }
    EXPECT_TRUE(spun);
    EXPECT_FLOAT_EQ(smallest, 0.0f);
    // 0.5 s of waiting plus 0.55 s of spinning make 1.05 s, counted from the build, with three
    // frames of tolerance for rounding to whole frames.
    EXPECT_NEAR(frames * kFrame, 0.5 + 0.55, 3 * kFrame);
    EXPECT_FALSE(mode()->getIsShuffle());
    EXPECT_TRUE(mode()->CheckGameStalemate());
    EXPECT_EQ(kindCounts(), kinds);
    EXPECT_EQ(at(0, 0), caged);
    EXPECT_EQ(at(0, 4), crate);
    EXPECT_TRUE(sound());
    for (CookGameObj* piece : board->getObjMatrix())
        EXPECT_EQ(piece->getPosition(), centre(piece->getRow(), piece->getCol()));
    // Positions must be right the moment the shuffle ends, but the scale is compared only once the
    // board is quiet.
    ASSERT_TRUE(untilQuiet());
    for (CookGameObj* piece : board->getObjMatrix())
        EXPECT_FLOAT_EQ(piece->getScale(), piece->getScaleFactor());
    EXPECT_TRUE(sound());
}

TEST_F(CookMoveModeStalemateTest, AMoveFoundDuringTheWaitCancelsTheShuffle) {
    ASSERT_TRUE(build(inert(BoardLevel(std::vector<std::string>(5, "XXXXX"), kStuck))));
    step();
    ASSERT_TRUE(mode()->getIsShuffle());
    const std::string before = pieces();
    // A row special beside a column special is a move, as the search cases show, so the board
    // stops being stuck while the wait is still running.
    give({{2, 2, SkillH}, {2, 3, SkillV}});  // as a prop might change the board meanwhile
    // Longer than the 0.5 s wait, so a shuffle that had not been cancelled would have begun to
    // spin by now.
    stepSeconds(0.6);
    EXPECT_FALSE(mode()->getIsShuffle());
    EXPECT_EQ(pieces(), before);
    EXPECT_FALSE(at(1, 1)->getActionByTag(CookMoveMode::kMoveTag));
}

TEST_F(CookMoveModeStalemateTest, ABoardNoArrangementHelpsGetsAColourBall) {
    // Two pieces of a colour at most: no arrangement of these six ever has a move.
    LogCapture log;
    // Only A occurs twice and the other colours once, while a line takes three.
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX"}, {"ABC", "DEA"}))));
    // Covers the 0.5 s wait and the 0.55 s spin, 1.05 s together, with a little to spare.
    stepSeconds(1.2);
    EXPECT_EQ(mode()->getArrangementsTried(), CookMoveMode::kMaxArrangements);
    EXPECT_FALSE(mode()->getIsStuckForGood());
    EXPECT_TRUE(mode()->CheckGameStalemate());
    int balls = 0;
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece && piece->getObjSkillType() == SkillCaiqiu) ++balls;
    EXPECT_EQ(balls, 1);
    EXPECT_TRUE(log.contains("CookLevel/1.json")) << testing::PrintToString(log.lines);
    EXPECT_TRUE(sound());
    // The player can use it.
    ASSERT_TRUE(untilQuiet());
    CookGameObj* ball = nullptr;
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece->getObjSkillType() == SkillCaiqiu) ball = piece;
    ASSERT_NE(ball, nullptr);
    // Picks a neighbour in the same row that is always on the board: the cell to the left, or
    // column 1 for a ball in column 0. A ball in column 2 swaps with column 1.
    const int toCol = ball->getCol() == 0 ? 1 : ball->getCol() - 1;
    swap(ball->getRow(), ball->getCol(), ball->getRow(), toCol);
    EXPECT_EQ(reports().moves, 1);
    ASSERT_TRUE(untilQuiet());
    EXPECT_FALSE(reports().removedObjs.empty());
}

TEST_F(CookMoveModeStalemateTest, ABoardNothingCanHelpIsLeftAsItIsUntilItChanges) {
    // The crate keeps the two fruits apart whatever their order: no move, and no place for a ball.
    LogCapture log;
    ASSERT_TRUE(build(inert(BoardLevel({"XXX"}, {"AKB"}))));
    stepSeconds(1.2);
    EXPECT_TRUE(mode()->getIsStuckForGood());
    // Exactly one line: giving up must not be logged again on later frames.
    EXPECT_EQ(log.count("no arrangement of the pieces has a move"), 1);
    EXPECT_TRUE(log.contains("CookLevel/1.json"));
    ASSERT_TRUE(untilQuiet());
    // It is not shuffled again and again.
    for (int frame = 0; frame < 180; ++frame) {
        step();
        ASSERT_FALSE(mode()->getIsShuffle()) << "frame " << frame;
    }
    EXPECT_TRUE(mode()->getIsInputAllowed());
    // Once the board changes it is looked at again.
    logic()->ExplodeObjH(0, 1);
    // Remembers whether a shuffle was pending on any frame, since the flag drops again when the
    // wait is over and a single look at the end would miss it.
    bool watched = false;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        watched = watched || mode()->getIsShuffle();
    }
    EXPECT_TRUE(watched);
    EXPECT_TRUE(mode()->getIsStuckForGood()) << "now it has nothing left to shuffle";
    EXPECT_TRUE(sound());
}

TEST_F(CookMoveModeStalemateTest, ABoardWithNothingToShuffleIsNotWatchedAgainUnchanged) {
    // Crates and U pieces only, so there is nothing to rearrange. The wait still starts on the
    // first quiet frame, ends after 0.5 s, and must not start again while the board is unchanged.
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX"}, {"KUK", "UKU"}))));
    step();
    EXPECT_TRUE(mode()->getIsShuffle());
    stepSeconds(0.6);
    EXPECT_FALSE(mode()->getIsShuffle());
    for (int frame = 0; frame < 120; ++frame) {
        step();
        ASSERT_FALSE(mode()->getIsShuffle()) << "frame " << frame;
        ASSERT_TRUE(mode()->getIsInputAllowed()) << "frame " << frame;
    }
}

// --- hints ---

struct HintCase {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<Special> specials;
    // Cells of the pieces findTips() returns, whatever their order; empty when there is no move to
    // show.
    Cells shown;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveModeHintTest : public CookMoveModeStalemateTest,
                             public testing::WithParamInterface<HintCase> {};

// Calls findTips() directly, so the choice of pieces is tested apart from the five-second timer.
TEST_P(CookMoveModeHintTest, ShowsThePiecesOfTheFirstMove) {
    const HintCase& c = GetParam();
    ASSERT_TRUE(build(inert(BoardLevel(std::vector<std::string>(5, "XXXXX"), c.pieces))));
    give(c.specials);
    Cells shown;
    for (CookGameObj* piece : mode()->findTips()) shown.insert({piece->getRow(), piece->getCol()});
    EXPECT_EQ(shown, c.shown);
}

// The ball at (2, 2) could be swapped with any of its four neighbours, yet only the one on its
// right is expected, because the hint shows a single move. The bomb beside a diagonal special is
// no move, so nothing is shown.
INSTANTIATE_TEST_SUITE_P(
    Hints, CookMoveModeHintTest,
    testing::Values(
        // The gap piece, which the player would move away, is not shown.
        HintCase{"GapBetweenAcross",
                 with(kStuck, {{2, 1, 'F'}, {2, 3, 'F'}, {1, 2, 'F'}}),
                 {},
                 {{2, 1}, {2, 3}, {1, 2}}},
        HintCase{"GapBetweenDown",
                 with(kStuck, {{1, 2, 'F'}, {3, 2, 'F'}, {2, 3, 'F'}}),
                 {},
                 {{1, 2}, {3, 2}, {2, 3}}},
        HintCase{"PairWithGapOnItsLeft",
                 with(kStuck, {{2, 2, 'F'}, {2, 3, 'F'}, {1, 1, 'F'}}),
                 {},
                 {{1, 1}, {2, 2}, {2, 3}}},
        HintCase{"PairWithGapAbove",
                 with(kStuck, {{2, 2, 'F'}, {3, 2, 'F'}, {1, 1, 'F'}}),
                 {},
                 {{1, 1}, {2, 2}, {3, 2}}},
        HintCase{"TwoSpecials", kStuck, {{2, 2, SkillH}, {2, 3, SkillV}}, {{2, 2}, {2, 3}}},
        HintCase{"ColourBall", with(kStuck, {{2, 2, 'N'}}), {}, {{2, 2}, {2, 3}}},
        HintCase{"NoMove", kStuck, {{2, 2, SkillBomb}, {2, 3, SkillX}}, {}}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

// Counts hints by the sound they play, which leaves a lasting record, whereas a pulse is visible
// only while it runs.
class CookMoveModeHintTimerTest : public CookMoveModeStalemateTest {
protected:
    void SetUp() override {
        CookMoveModeStalemateTest::SetUp();
        // The sound table must be written before InitSoundData() reads it, and sound must be
        // switched on for the tips effect to reach the recording device.
        content.write("DocJSON/voice.json", R"({"soundUrl": [{"tips": "sounds/tips.ogg"}]})");
        CookSoundController::shareSoundController()->InitSoundData("DocJSON/voice.json");
        CookUserData::sharedUserData()->SetIsSoundOn(true);
    }
    // A board whose only move is the middle-gap pattern of row 2; (4, 4) and (4, 3) swap without a line.
    BoardLevel level() const {
        // Row 2 becomes "EFBFD" with the third F above its gap at (1, 2); swapping that F down
        // gives "EFFFD". Exchanging the last two letters of row 4, "DEABC", gives "DEACB", which
        // forms no line.
        return inert(BoardLevel(std::vector<std::string>(5, "XXXXX"),
                                with(kStuck, {{2, 1, 'F'}, {2, 3, 'F'}, {1, 2, 'F'}})));
    }
    bool pulsing(int row, int col) const { return at(row, col)->getActionByTag(CookMoveMode::kTipsPulseTag); }
    // A running total since the start of the test, not the number since the last call.
    int tipsPlayed() const {
        const std::vector<std::string> effects = runner->audio().effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), "sounds/tips.ogg"));
    }
};

TEST_F(CookMoveModeHintTimerTest, AnIdlePlayerSeesTheMovePulseEveryFiveSeconds) {
    ASSERT_TRUE(build(level()));
    // 4.9 s stays just short of the five-second wait and the next 0.2 s carries it to 5.1 s, so
    // the two checks enclose the moment the hint appears.
    stepSeconds(4.9);
    EXPECT_FALSE(pulsing(2, 1));
    stepSeconds(0.2);
    EXPECT_TRUE(pulsing(2, 1));
    EXPECT_TRUE(pulsing(2, 3));
    EXPECT_TRUE(pulsing(1, 2));
    EXPECT_FALSE(pulsing(2, 2)) << "not the gap";
    EXPECT_EQ(tipsPlayed(), 1);
    // Up by 0.3 in 0.2 s, back in 0.2 s.
    CookGameObj* piece = at(2, 1);
    float peak = 0;
    for (int frame = 0; frame < 30; ++frame) {
        peak = std::max(peak, piece->getScale());
        step();
    }
    // The top of the pulse may fall between two frames, hence the tolerance; the return to the
    // resting scale is compared exactly.
    EXPECT_NEAR(peak, piece->getScaleFactor() + 0.3f, 0.03f);
    EXPECT_FLOAT_EQ(piece->getScale(), piece->getScaleFactor());
    // The stretches of 4.9, 0.2 and 4.5 s make 9.6 s; the 30 frames stepped in the loop above
    // carry the clock past ten, when the second hint is due.
    stepSeconds(4.5);
    EXPECT_EQ(tipsPlayed(), 2) << "again after five more seconds";
}

TEST_F(CookMoveModeHintTimerTest, EverySwapAttemptRestartsTheWait) {
    ASSERT_TRUE(build(level()));
    stepSeconds(3);
    swap(4, 4, 4, 3);  // fails, but counts as an attempt
    stepSeconds(3);
    EXPECT_EQ(tipsPlayed(), 0) << "5 s after the start, but only 3 s after the attempt";
    // Brings the time since the attempt to 5.1 s. One sound in all shows that the first wait was
    // dropped rather than left running beside the new one.
    stepSeconds(2.1);
    EXPECT_EQ(tipsPlayed(), 1);
}

TEST_F(CookMoveModeHintTimerTest, NoHintWhileInputIsRefusedOrTheLevelIsOver) {
    ASSERT_TRUE(build(level()));
    step();
    // One piece marked as moving is enough to have input refused, without any real fall on the
    // board.
    at(0, 0)->setIsMoveing(true);
    stepSeconds(5.1);
    EXPECT_EQ(tipsPlayed(), 0);
    at(0, 0)->setIsMoveing(false);
    // The moving flag is cleared first, so that the second 5.1 s tests the finished level on its
    // own.
    CookUserData::sharedUserData()->setisGameFinished(true);
    stepSeconds(5.1);
    EXPECT_EQ(tipsPlayed(), 0);
    CookUserData::sharedUserData()->setisGameFinished(false);
}

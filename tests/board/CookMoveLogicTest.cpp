// Gravity and refill on small boards: straight falls and their durations, new pieces stacked above
// the top row, diagonal slides around blockers, holes, the alternating pass order and the speed.
#include <set>

#include "board/SwapBoardFixture.h"
#include "engine/time/MoveTo.h"

using namespace cooktest;

class CookMoveLogicTest : public SwapBoardFixture {
protected:
    // Seconds a fall over `cells` cells takes at the fixture's speed (7).
    double fallTime(double cells) const {
        const double height = engine::Director::getInstance()->getVisibleSize().height;
        return cells * board->getCellSize() * 7.0 / (4.0 * height);
    }
    double moveDuration(CookGameObj* piece) const {
        auto* move = dynamic_cast<engine::MoveTo*>(piece->getActionByTag(CookMoveLogic::kMoveTag));
        return move ? move->getDuration() : -1;
    }
    // Removes the pieces at the positions and steps until their cells are empty.
    void removeAt(const std::vector<std::pair<int, int>>& cells) {
        for (const auto& [r, c] : cells) at(r, c)->setIsNeedRemove(true);
        settle();
    }
};

// --- straight falls and new pieces ---

struct FallCase {
    const char* name;
    std::vector<int> removed;                  // rows of column 1 removed
    std::vector<std::pair<int, int>> fallen;   // (from row, to row) of the pieces that fall
    std::vector<std::pair<int, int>> entered;  // (row, cells above the top row it starts at)
};

void PrintTo(const FallCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveLogicFallTest : public CookMoveLogicTest, public testing::WithParamInterface<FallCase> {};

TEST_P(CookMoveLogicFallTest, PiecesFallOverTheirOwnDistanceAndNewOnesEnterStacked) {
    const FallCase& c = GetParam();
    ASSERT_TRUE(build(
        inert(BoardLevel(std::vector<std::string>(6, "XXX"), {"ABC", "CDE", "EAB", "BCD", "DEA", "ABC"}))));
    std::map<int, CookGameObj*> before;
    for (int r = 0; r < 6; ++r) before[r] = at(r, 1);
    std::vector<std::pair<int, int>> cells;
    for (int r : c.removed) cells.push_back({r, 1});
    removeAt(cells);
    step();  // the first settling pass
    const float top = centre(0, 1).y;
    const float cell = board->getCellSize();
    for (const auto& [from, to] : c.fallen) {
        SCOPED_TRACE("from row " + std::to_string(from));
        ASSERT_EQ(at(to, 1), before[from]) << "the grid holds the piece at its destination at once";
        EXPECT_EQ(at(to, 1)->getRow(), to);
        EXPECT_NEAR(moveDuration(at(to, 1)), fallTime(to - from), 1e-6);
    }
    for (const auto& [row, above] : c.entered) {
        SCOPED_TRACE("new piece for row " + std::to_string(row));
        CookGameObj* fresh = at(row, 1);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->getKind().key, "U");
        EXPECT_FLOAT_EQ(fresh->getPositionY(), top + static_cast<float>(above) * cell);
        EXPECT_FLOAT_EQ(fresh->getPositionX(), centre(0, 1).x);
        EXPECT_NEAR(moveDuration(fresh), fallTime(row + above), 1e-6);
    }
    // They land where the grid says, and the board comes to rest sound.
    ASSERT_TRUE(untilQuiet());
    for (int r = 0; r < 6; ++r) {
        ASSERT_NE(at(r, 1), nullptr);
        EXPECT_EQ(at(r, 1)->getPosition(), centre(r, 1));
        EXPECT_FALSE(at(r, 1)->getIsMoveing());
    }
    EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(
    Falls, CookMoveLogicFallTest,
    testing::Values(
        // The bottom three go: the three above fall three cells each, and three
        // new pieces start one, two and three cells above the top row.
        FallCase{"BottomThree", {3, 4, 5}, {{2, 5}, {1, 4}, {0, 3}}, {{2, 1}, {1, 2}, {0, 3}}},
        // Two gaps: each piece falls as far as the gaps below it.
        FallCase{"TwoGaps", {5, 3}, {{4, 5}, {2, 4}, {1, 3}, {0, 2}}, {{1, 1}, {0, 2}}},
        FallCase{"TopOnly", {0}, {}, {{0, 1}}}),
    [](const testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

// --- blockers and diagonal slides ---

TEST_F(CookMoveLogicTest, CellsBelowACrateAreFilledByDiagonalSlides) {
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX", "XXX", "XXX"}, {"ABC", "DKE", "BCA", "EDB"}))));
    CookGameObj* crate = at(1, 1);
    CookGameObj* overCrate = at(0, 1);
    // (2, 1) falls into the gap, leaving the cell under the crate (which breaks beside a removal).
    removeAt({{3, 1}});
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(at(1, 1), crate);
    EXPECT_EQ(at(0, 1), overCrate) << "nothing passes the crate";
    EXPECT_NE(at(2, 1), nullptr);
    EXPECT_NE(at(3, 1), nullptr);
    EXPECT_TRUE(sound());
}

TEST_F(CookMoveLogicTest, BelowAClosedTopTheNeighboursSlideIn) {
    // Crates close every column: the empty cells of column 1 get what the lower diagonals hold,
    // and nothing new enters the board.
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX", "XXX"}, {"KKK", "A_B", "C_D"}))));
    ASSERT_TRUE(untilQuiet());
    ASSERT_NE(at(2, 1), nullptr);
    EXPECT_TRUE(at(2, 1)->getKind().key == "A" || at(2, 1)->getKind().key == "B") << pieces();
    EXPECT_EQ(at(1, 1), nullptr) << "its diagonals above are crates";
    EXPECT_EQ((at(1, 0) == nullptr) + (at(1, 2) == nullptr), 1) << pieces();
    for (CookGameObj* piece : board->getObjMatrix()) EXPECT_TRUE(!piece || piece->getKind().key != "U");
    EXPECT_TRUE(sound());
}

struct SlideCase {
    const char* name;
    std::vector<std::string> pieces;  // (1, 1) is empty under a crate
    std::set<std::string> sides;      // from which side it can be filled over many seeds
};

void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveLogicSlideTest : public CookMoveLogicTest, public testing::WithParamInterface<SlideCase> {};

TEST_P(CookMoveLogicSlideTest, TakesASideAtRandomAndTheOtherWhenTheFirstHasNothing) {
    const SlideCase& c = GetParam();
    std::set<std::string> seen;
    for (unsigned long long s = 1; s <= 12; ++s) {
        ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX", "XXX"}, c.pieces))));
        engine::Director::getInstance()->getRandom().setSeed(s);
        CookGameObj* left = at(0, 0);
        CookGameObj* right = at(0, 2);
        step();
        CookGameObj* filled = at(1, 1);
        ASSERT_NE(filled, nullptr) << "seed " << s;
        seen.insert(filled == left ? "left" : filled == right ? "right" : "other");
    }
    EXPECT_EQ(seen, c.sides);
}

INSTANTIATE_TEST_SUITE_P(Slides, CookMoveLogicSlideTest,
                         testing::Values(SlideCase{"BothSides", {"AKB", "C_D", "EAB"}, {"left", "right"}},
                                         SlideCase{"LeftBlocked", {"KKB", "C_D", "EAB"}, {"right"}},
                                         SlideCase{"RightBlocked", {"AKK", "C_D", "EAB"}, {"left"}}),
                         [](const testing::TestParamInfo<SlideCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CookMoveLogicTest, ConsecutiveDiagonalPassesAlternateTheirColumnOrder) {
    // (1, 0) and (1, 2) both lie under caged pieces and compete for the piece at (0, 1): the pass that
    // visits column 0 first gives it to the left, the other to the right. Passes run every frame in
    // which nothing is removed, so starting the removal one frame later flips the order.
    std::set<std::string> sides;
    for (int delay = 0; delay < 2; ++delay) {
        // Column 4 keeps a move, so that the board is never shuffled meanwhile.
        ASSERT_TRUE(build(inert(BoardLevel({"XXXXX", "XXXXX", "XXXXX"}, {"EABDC", "BCDAC", "EBACD"},
                                           {"C.CC.", ".....", "....."}))));
        step(1 + delay);
        CookGameObj* shared = at(0, 1);
        at(1, 0)->setIsNeedRemove(true);
        at(1, 2)->setIsNeedRemove(true);
        settle();
        const int order = gravity()->getLeftToRight();
        step();
        EXPECT_NE(gravity()->getLeftToRight(), order) << "flips with every pass";
        const std::string side = at(1, 0) == shared ? "left" : at(1, 2) == shared ? "right" : "none";
        EXPECT_EQ(side, order == 1 ? "left" : "right") << pieces();
        sides.insert(side);
    }
    EXPECT_EQ(sides, (std::set<std::string>{"left", "right"}));
}

// --- holes ---

struct HoleCase {
    const char* name;
    const char* hole;  // the cell kind at (1, 1)
    bool fallsThrough;
};

void PrintTo(const HoleCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveLogicHoleTest : public CookMoveLogicTest, public testing::WithParamInterface<HoleCase> {};

TEST_P(CookMoveLogicHoleTest, IsNeverFilledAndLetsPiecesPassOnlyWhenItsKindDoes) {
    const HoleCase& c = GetParam();
    const std::string middle = std::string("X") + c.hole + "X";
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", middle, "XXX", "XXX"}, {"ABC", "C_D", "EBA", "BCD"}))));
    CookGameObj* top = at(0, 1);
    removeAt({{2, 1}, {3, 1}});
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(at(1, 1), nullptr) << "a hole holds no piece";
    ASSERT_NE(at(2, 1), nullptr);
    ASSERT_NE(at(3, 1), nullptr);
    if (c.fallsThrough) {
        EXPECT_EQ(at(3, 1), top) << "the piece above fell through the hole";
    } else {
        EXPECT_EQ(at(0, 1), top) << "the hole holds the column above it";
    }
    EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(Holes, CookMoveLogicHoleTest,
                         testing::Values(HoleCase{"PassableHole", "O", true},
                                         HoleCase{"ClosedHole", "H", false}),
                         [](const testing::TestParamInfo<HoleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CookMoveLogicTest, AJamAdmitsAFallButHoldsItsPiece) {
    // The jam at (2, 0) lets a piece fall into its empty cell but not out of it. Column 2 keeps a
    // move, so that the board is never shuffled meanwhile.
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX", "XXX", "XXX"}, {"ABC", "CDC", "_AE", "BDC"},
                                       {"...", "...", "J..", "..."}))));
    CookGameObj* falling = at(1, 0);
    ASSERT_TRUE(untilQuiet());
    CookGameObj* underJam = at(2, 0);
    EXPECT_EQ(underJam, falling);
    removeAt({{3, 0}});
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(at(2, 0), underJam) << "its piece cannot fall out";
    ASSERT_NE(at(3, 0), nullptr) << "the cell below is filled from the side";
    removeAt({{2, 0}});  // the jam goes with its piece
    ASSERT_TRUE(untilQuiet());
    EXPECT_NE(at(2, 0), nullptr);
    EXPECT_TRUE(sound());
}

// --- the speed of falls ---

struct SpeedCase {
    const char* name;
    const char* config;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMoveLogicSpeedTest : public CookMoveLogicTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(CookMoveLogicSpeedTest, AnUnusableSpeedKeepsFallsAtTheUsualPace) {
    tables.config = GetParam().config;
    LogCapture log;
    ASSERT_TRUE(build(inert(BoardLevel({"XX", "XX", "XX"}, {"AB", "CD", "EA"}))));
    EXPECT_TRUE(log.contains("DocCSV/Cookconfig.csv")) << testing::PrintToString(log.lines);
    EXPECT_TRUE(log.contains("\"speed\""));
    removeAt({{2, 0}});
    step();
    EXPECT_NEAR(moveDuration(at(2, 0)), fallTime(1), 1e-6);
    ASSERT_TRUE(untilQuiet(5)) << "falls end";
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, CookMoveLogicSpeedTest,
    testing::Values(SpeedCase{"Zero", "key,value,number\nspeed,0,\nmax_level,30,\n"},
                    SpeedCase{"Missing", "key,value,number\nmax_level,30,\n"},
                    SpeedCase{"Negative", "key,value,number\nspeed,-2,\nmax_level,30,\n"},
                    SpeedCase{"NotANumber", "key,value,number\nspeed,fast,\nmax_level,30,\n"}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(CookMoveLogicTest, TheConfiguredSpeedSetsTheFallDuration) {
    tables.config = "key,value,number\nspeed,14,\nmax_level,30,\n";
    ASSERT_TRUE(build(inert(BoardLevel({"XX", "XX", "XX"}, {"AB", "CD", "EA"}))));
    removeAt({{2, 0}});
    step();
    EXPECT_NEAR(moveDuration(at(2, 0)), fallTime(1) * 2, 1e-6) << "twice the speed value, twice as long";
}

TEST_F(CookMoveLogicTest, ASpeedBeyondTheSlowestFallsAtTheSlowest) {
    tables.config = "key,value,number\nspeed,1000,\nmax_level,30,\n";
    LogCapture log;
    ASSERT_TRUE(build(inert(BoardLevel({"XX", "XX", "XX"}, {"AB", "CD", "EA"}))));
    EXPECT_TRUE(log.contains("DocCSV/Cookconfig.csv: \"speed\" 1000 is above 30"))
        << testing::PrintToString(log.lines);
    removeAt({{2, 0}});
    step();
    EXPECT_NEAR(moveDuration(at(2, 0)), fallTime(1) * 30 / 7, 1e-5);
}

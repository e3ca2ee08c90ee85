#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/SwapBoardFixture.h"
#include "tools/bot/SwapFinder.h"

namespace cooktest {
namespace {

using Special = SwapFinder::Special;

std::string describe(const SwapFinder::Swap& s) {
    return std::to_string(s.row) + "," + std::to_string(s.col) + ">" + std::to_string(s.row2) + "," +
           std::to_string(s.col2) + " x" + std::to_string(s.cleared) + " s" +
           std::to_string(static_cast<int>(s.special));
}

std::vector<std::string> describe(const std::vector<SwapFinder::Swap>& swaps) {
    std::vector<std::string> out;
    for (const SwapFinder::Swap& s : swaps) out.push_back(describe(s));
    return out;
}

struct FinderCase {
    const char* name;
    std::vector<std::string> tiles;
    std::vector<std::string> pieces;
    std::vector<std::string> swaps;  // "row,col>row2,col2 xCLEARED sSPECIAL"
};

class SwapFinderCases : public SwapBoardFixture, public testing::WithParamInterface<FinderCase> {};

TEST_P(SwapFinderCases, FindsTheSwapsThatStandAndWhatTheyMake) {
    ASSERT_TRUE(build(inert(BoardLevel(GetParam().tiles, GetParam().pieces))));
    step();
    EXPECT_EQ(describe(SwapFinder::find(*board)), GetParam().swaps);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SwapFinderCases,
    testing::Values(FinderCase{"none", {"XXX", "XXX"}, {"ABC", "CAB"}, {}},
                    FinderCase{"three", {"XXX", "XXX"}, {"AAB", "CDA"}, {"0,2>1,2 x3 s0"}},
                    // Four across leave a line special, five a colour ball.
                    FinderCase{
                        "four", {"XXXX", "XXXX"}, {"AABA", "CDAE"}, {"0,2>0,3 x3 s0", "0,2>1,2 x4 s1"}},
                    FinderCase{"five",
                               {"XXXXX", "XXXXX"},
                               {"AABAA", "CDADE"},
                               {"0,1>0,2 x3 s0", "0,2>0,3 x3 s0", "0,2>1,2 x5 s3"}},
                    // An L: the A from above meets two across and two below.
                    FinderCase{"corner",
                               {"XXXX", "XXXX", "XXXX", "XXXX"},
                               {"BACD", "CBAA", "DACB", "BACD"},
                               {"0,1>1,1 x5 s2", "0,2>1,2 x3 s0", "1,1>1,2 x4 s1", "1,1>2,1 x3 s0"}},
                    // A crate does not move, so nothing can be swapped with it.
                    FinderCase{"crate", {"XXX", "XXX"}, {"AAK", "CDA"}, {}},
                    // A hole between leaves no neighbour.
                    FinderCase{"hole", {"XXXX", "XXXO"}, {"AABD", "CDA_"}, {"0,2>1,2 x3 s0"}}),
    [](const testing::TestParamInfo<FinderCase>& info) { return std::string(info.param.name); });

// What a swap does for the objectives: wanted pieces lined up (an overlay that takes the hit shields
// its piece), wanted cell layers the line takes off (a glaze only for its own fruit, a double
// frosting on its way to a single one), wanted crates broken beside the line.
struct ObjectiveCase {
    const char* name;
    std::vector<std::string> tiles, pieces, overlays;
    SwapFinder::Wanted wanted;
    int steps;  // of the one swap that stands: (0,2) with (1,2)
};

class SwapFinderObjectives : public SwapBoardFixture, public testing::WithParamInterface<ObjectiveCase> {};

TEST_P(SwapFinderObjectives, CountWhatTheSwapDoesForThem) {
    const ObjectiveCase& c = GetParam();
    ASSERT_TRUE(build(inert(BoardLevel(c.tiles, c.pieces, c.overlays))));
    step();
    const std::vector<SwapFinder::Swap> swaps = SwapFinder::find(*board, c.wanted);
    ASSERT_EQ(describe(swaps), (std::vector<std::string>{"0,2>1,2 x3 s0"}));
    EXPECT_EQ(swaps[0].objective, c.steps);
    EXPECT_EQ(swaps[0].value(), SwapFinder::kObjectiveWeight * c.steps + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SwapFinderObjectives,
    testing::Values(ObjectiveCase{"collect", {"XXX", "XXX"}, {"AAB", "CDA"}, {}, {{"A"}, {}}, 3},
                    ObjectiveCase{"otherKind", {"XXX", "XXX"}, {"AAB", "CDA"}, {}, {{"B"}, {}}, 0},
                    ObjectiveCase{"caged", {"XXX", "XXX"}, {"AAB", "CDA"}, {"C..", "..."}, {{"A"}, {}}, 2},
                    ObjectiveCase{"crateBeside", {"XXX", "XXX"}, {"AAB", "KDA"}, {}, {{"K"}, {}}, 1},
                    ObjectiveCase{"frosting", {"11X", "XXX"}, {"AAB", "CDA"}, {}, {{}, {"1"}}, 2},
                    ObjectiveCase{"doubleFrosting", {"22X", "XXX"}, {"AAB", "CDA"}, {}, {{}, {"1"}}, 2},
                    ObjectiveCase{"glazeForItsFruit", {"SSS", "XXX"}, {"AAB", "CDA"}, {}, {{}, {"S"}}, 3},
                    ObjectiveCase{"glazeOtherFruit", {"SSS", "XXX"}, {"BBC", "DEB"}, {}, {{}, {"S"}}, 0}),
    [](const testing::TestParamInfo<ObjectiveCase>& info) { return std::string(info.param.name); });

using SwapFinderTest = SwapBoardFixture;

TEST_F(SwapFinderTest, SpecialsNextToEachOtherCombine) {
    ASSERT_TRUE(build(inert(BoardLevel({"XXX", "XXX"}, {"ABC", "CAB"}))));
    step();
    at(0, 0)->ChangeObjSkillType(SkillH);
    at(0, 1)->ChangeObjSkillType(SkillV);
    at(1, 2)->ChangeObjSkillType(SkillCaiqiu);
    step();  // a quiet frame: fresh specials take part again
    EXPECT_EQ(describe(SwapFinder::find(*board)),
              (std::vector<std::string>{"0,0>0,1 x5 s5", "0,2>1,2 x2 s4", "1,1>1,2 x2 s4"}));
}

// Whatever the finder calls a swap the swap mode lets stand, and nothing else: every neighbouring
// pair of a mixed board is tried on a fresh copy of it.
class SwapFinderAgreement : public SwapBoardFixture, public testing::WithParamInterface<unsigned long long> {
protected:
    void SetUp() override {
        seed = GetParam();
        SwapBoardFixture::SetUp();
    }
    void buildBoard() {
        BoardLevel level({"XXXXX", "XXXXX", "XXXOX", "XXXXX", "XXXXX"},
                         {"@@@@@", "@K@@@", "@@@_W", "@@@@@", "@@@@@"});
        level.spawn = R"({"A": 10, "B": 10, "C": 10, "D": 10})";
        ASSERT_TRUE(build(level));
        step();
        at(0, 0)->ChangeObjSkillType(SkillH);
        at(4, 4)->ChangeObjSkillType(SkillCaiqiu);
        step();
    }
};

TEST_P(SwapFinderAgreement, FindsExactlyTheSwapsTheModeLetsStand) {
    buildBoard();
    const std::vector<std::string> found = describe(SwapFinder::find(*board));
    std::vector<std::pair<int, int>> starts;
    std::vector<std::string> stood;
    const int w = board->getWidth(), h = board->getHeight();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                if (row + dr >= h || col + dc >= w) continue;
                TearDown();
                SetUp();
                buildBoard();
                if (!at(row, col) || !at(row + dr, col + dc)) continue;
                SwapFinder::Swap expected;
                const bool valid = SwapFinder::evaluate(*board, row, col, row + dr, col + dc, expected);
                swap(row, col, row + dr, col + dc);
                EXPECT_EQ(reports().moves == 1, valid)
                    << "swap " << row << "," << col << " > " << row + dr << "," << col + dc << "\n"
                    << pieces() << "\n"
                    << specials();
                if (reports().moves == 1) stood.push_back(describe(expected));
            }
    EXPECT_EQ(found, stood);
    EXPECT_FALSE(found.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SwapFinderAgreement, testing::Values(3ull, 11ull, 29ull));

}  // namespace
}  // namespace cooktest

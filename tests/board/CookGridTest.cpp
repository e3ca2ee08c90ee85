/*
 * Checks the cells under the pieces: the border each one draws, how its layers come off, and how
 * it turns plain. Border pieces are told apart by the size of their test image and turned into
 * sorted text lines, so a cell's whole border is compared at once. For the layers, RemoveGrid
 * starts an animation, and at its end a new cell of the next kind takes the old one's place in the
 * grid. A test therefore has to fetch the cell again after time has passed. A fixture without art
 * covers the same changes when there is no animation to wait for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/PieceBoardFixture.h"
#include "engine/nodes/Sprite.h"
#include "support/TempContent.h"

namespace {

using cooktest::TestLevel;

// Border art of distinct sizes, so that each border piece tells its image by its size.
struct BorderArt {
    // No two entries may share both width and height, as the size is all that borders() has to
    // tell them by.
    const char* image;
    const char* name;
    int w, h;
};
const BorderArt kBorderArt[] = {
    {CookGrid::kOuterCornerImage, "corner", 20, 22},
    {CookGrid::kStraightImage, "straight", 12, 14},
    {CookGrid::kInnerCornerImage, "inner", 16, 18},
    {CookGrid::kHoleQuarterImage, "quarter", 30, 32},
};

class Cells : public cooktest::PieceBoardFixture {
protected:
    // The base class writes its tables first; the images are added to the same content before any
    // board is built.
    void writeTables() override {
        PieceBoardFixture::writeTables();
        // The holder is the frame in which the border positions are measured, so its size fixes
        // every number in the expected lists.
        content.solid(CookGrid::kHolderImage, 84, 84, 0xffffffff);
        for (const BorderArt& art : kBorderArt) content.solid(art.image, art.w, art.h, 0x808080ff);
    }

    CookMapLayer* buildTiles(std::vector<std::string> tiles) {
        TestLevel level;
        level.tiles = tiles;
        for (const std::string& row : tiles) {
            std::string pieces;
            // One "_" for each tile, since both rows need the same number of columns: "X 3" gives
            // "_ _".
            for (std::size_t i = 0; i < TestLevel::tokens(row).size(); ++i) pieces += i ? " _" : "_";
            level.pieces.push_back(pieces);
        }
        return build(level);
    }

    // The border pieces of a cell, one line each: "image x y rotation [z]", sorted.
    std::vector<std::string> borders(int row, int col) const {
        std::vector<std::string> lines;
        for (engine::Node* child : grid(row, col)->getHolder()->getChildren()) {
            const engine::Size size = child->getContentSize();
            // Stays in the line when no size matches, so an unexpected image shows up in the
            // failure text.
            std::string name = "?";
            for (const BorderArt& art : kBorderArt)
                if (size.width == art.w && size.height == art.h) name = art.name;
            char line[96];
            // Rounding takes off small float errors, so positions can be compared as text.
            std::snprintf(line, sizeof line, "%s %g %g %g%s", name.c_str(), std::round(child->getPositionX()),
                          std::round(child->getPositionY()), child->getRotation(),
                          child->getZOrder() == CookGrid::kBorderZ ? " z100" : "");
            lines.push_back(line);
        }
        // The order in which a cell adds its pieces is of no interest, so both sides are sorted
        // before they are compared.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

struct BorderCase {
    const char* name;
    std::vector<std::string> tiles;
    int row, col;
    // Each line is in the format that borders() writes.
    std::vector<std::string> expected;  // sorted
};

// Holder 84 × 84; corner piece p 20 × 22, straight piece q 12 × 14.
TEST_F(Cells, EachCellDrawsItsShareOfTheBorder) {
    // Edge pieces come two to a side, at a quarter and three quarters of 84, which is 21 and 63.
    // Outside a playable cell they lie half their own size beyond the edge: x = −12 / 2 = −6 on
    // the left, y = 84 + 14 / 2 = 91 on top. A corner piece follows the same way, with −20 / 2 =
    // −10 and 84 + 22 / 2 = 95 at the top left. Inside a hole at the board's rim a corner sits
    // half its size in from the edge, as in 84 − 10 = 74.
    const BorderCase cases[] = {
        {"a hole touching a playable cell only diagonally gets its corner (rule 1)",
         {"X O X", "O O X", "X X X"},
         1,
         1,
         {"corner 21 63 0 z100", "inner 63 21 180", "quarter 21 63 0", "straight 21 21 180",
          "straight 63 63 90"}},
        {"a hole on the top row gets no inner corner towards outside the board (rules 12, 13)",
         {"X O X", "O O X", "X X X"},
         0,
         1,
         {"corner 10 95 -90", "corner 74 95 -180", "straight 21 21 -90", "straight 21 63 -90",
          "straight 63 21 90", "straight 63 63 90"}},
        {"the top-left playable cell: left and top edges and the outer corner (rules 5, 11, 17)",
         {"X O X", "O O X", "X X X"},
         0,
         0,
         {"corner -10 95 180", "straight -6 21 90", "straight -6 63 90", "straight 21 91 180",
          "straight 63 91 180"}},
        {"the bottom-right playable cell (rules 8, 14, 20)",
         {"X X", "X X"},
         1,
         1,
         {"corner 94 -11 0", "straight 21 -7 0", "straight 63 -7 0", "straight 90 21 -90",
          "straight 90 63 -90"}},
        {"the top-right playable cell (rules 8, 11, 18)",
         {"X X", "X X"},
         0,
         1,
         {"corner 94 95 -90", "straight 21 91 180", "straight 63 91 180", "straight 90 21 -90",
          "straight 90 63 -90"}},
        {"the bottom-left playable cell (rules 5, 14, 19)",
         {"X X", "X X"},
         1,
         0,
         {"corner -10 -11 90", "straight -6 21 90", "straight -6 63 90", "straight 21 -7 0",
          "straight 63 -7 0"}},
        {"a hole between two playable cells with holes above and below",
         {"O O O", "X O X", "O O O"},
         1,
         1,
         {"straight 21 21 -90", "straight 21 63 -90", "straight 63 21 90", "straight 63 63 90"}},
        {"a hole at the top-right end of the board (rules 10, 12)",
         {"X O", "X X"},
         0,
         1,
         {"corner 10 95 -90", "corner 94 11 -90", "inner 21 21 -90", "quarter 63 63 0", "straight 21 63 -90",
          "straight 63 21 180"}},
        {"a hole at the top-left end of the board (rules 7, 13)",
         {"O X", "X X"},
         0,
         0,
         {"corner -10 11 180", "corner 74 95 -180", "inner 63 21 180", "quarter 21 63 0",
          "straight 21 21 180", "straight 63 63 90"}},
        {"a hole in the left column between playable cells (rules 6, 7)",
         {"X X X", "O X X", "X X X"},
         1,
         0,
         {"corner -10 11 180", "corner -10 73 90", "inner 63 21 180", "inner 63 63 90", "straight 21 21 180",
          "straight 21 63 0"}},
        {"a hole at the bottom-right end of the board (rules 9, 15)",
         {"X X", "X O"},
         1,
         1,
         {"corner 10 -11 0", "corner 94 73 0", "inner 21 63 0", "quarter 63 21 0", "straight 21 21 -90",
          "straight 63 63 0"}},
        {"a hole in the bottom row between playable cells (rules 15, 16)",
         {"X X X", "X O X"},
         1,
         1,
         {"corner 10 -11 0", "corner 74 -11 90", "inner 21 63 0", "inner 63 63 90", "straight 21 21 -90",
          "straight 63 21 90"}},
        {"an inner playable cell draws nothing", {"X X X", "X X X", "X X X"}, 1, 1, {}},
    };
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(buildTiles(c.tiles), nullptr);
        std::vector<std::string> expected = c.expected;
        // The cases group their lines for reading, and text order puts "-10" and "10" elsewhere
        // than number order would.
        std::sort(expected.begin(), expected.end());
        // Comparing whole lists makes a surplus piece fail as surely as a missing one.
        EXPECT_EQ(borders(c.row, c.col), expected);
    }
}

TEST_F(Cells, APlayableCellShowsItsTileAndAnimationAndAHoleOnlyItsBorder) {
    ASSERT_NE(buildTiles({"X 3", "O X"}), nullptr);
    // Tiles alternate: Cook_map2 where row + col is even, Cook_map where it is odd.
    EXPECT_NE(grid(0, 0)->getTile(), nullptr);
    EXPECT_NE(grid(0, 1)->getTile(), nullptr);
    EXPECT_EQ(grid(1, 0)->getTile(), nullptr);
    EXPECT_FALSE(grid(0, 0)->getIsNull());
    EXPECT_TRUE(grid(1, 0)->getIsNull());
    EXPECT_EQ(grid(0, 0)->getAnimation(), nullptr);  // the plain cell has no animation file
    MyArmature* frosting = grid(0, 1)->getAnimation();
    ASSERT_NE(frosting, nullptr);
    EXPECT_EQ(grid(0, 1)->getChildByTag(CookGrid::kAnimationTag), frosting);
    EXPECT_EQ(frosting->getCurrentMovement(), "cell_3_Static");
    EXPECT_EQ(grid(0, 1)->getContentSize(), engine::Size(84, 84));
    // The holder itself is not seen; it is there to carry the border pieces.
    EXPECT_EQ(grid(0, 1)->getHolder()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(grid(0, 1)->getScale(), board->getCellSize() / 84.0f);
    // Both questions are about another cell, named by row and column, and not about the cell that
    // is asked. The layered cell at (0, 1) still counts as normal.
    EXPECT_TRUE(grid(1, 1)->isNormal(0, 1));
    EXPECT_TRUE(grid(1, 1)->isBarrier(1, 0));
    EXPECT_TRUE(grid(1, 1)->isBarrier(5, 5));  // off the board: no cell
}

// "cell_%s_Remove" lasts 0.5 s.
TEST_F(Cells, LayersComeOffOneByOneUntilThePlainCell) {
    ASSERT_NE(buildTiles({"3 X"}), nullptr);
    // Kept as a value, because the cell it is read from is replaced three times below.
    const engine::Vec2 place = grid(0, 0)->getPosition();
    const char* chain[] = {"3", "2", "1", "X"};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(chain[hit]);
        // Fetched anew in each round, as the cell of the round before has left the board.
        CookGrid* cell = grid(0, 0);
        ASSERT_EQ(cell->getKind().key, chain[hit]);
        cell->RemoveGrid();
        EXPECT_TRUE(cell->getIsRemoveing());
        EXPECT_EQ(cell->getAnimation()->getCurrentMovement(), std::string("cell_") + chain[hit] + "_Remove");
        // Just short of the end of the animation, where the old cell must still hold the grid
        // entry.
        stepSeconds(0.45);
        EXPECT_EQ(grid(0, 0), cell);
        // Brings the time to 0.55 s, past the end, so the swap has happened.
        stepSeconds(0.1);
        CookGrid* next = grid(0, 0);
        ASSERT_NE(next, cell);
        EXPECT_EQ(next->getKind().key, chain[hit + 1]);
        EXPECT_EQ(next->getPosition(), place);
        EXPECT_EQ(next->getParent(), board);
        EXPECT_FALSE(onBoard(cell));
        EXPECT_FALSE(next->getIsRemoveing());
        // The successor draws its own share of the border: left, top and bottom edges of a one-row
        // board and its two left corners.
        EXPECT_EQ(next->getHolder()->getChildrenCount(), 8u);
    }
    // Each report names the layer that came off, not the kind that follows it.
    EXPECT_EQ(reports().removedGrids, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(Cells, ACellWithoutASuccessorKindStaysAndCanBeHitAgain) {
    ASSERT_NE(buildTiles({"L"}), nullptr);
    CookGrid* cell = grid(0, 0);
    // The removal plays as usual, but at its end there is no kind to change to, so the same cell
    // goes back to its resting pose.
    cell->RemoveGrid();
    stepSeconds(0.6);
    EXPECT_EQ(grid(0, 0), cell);
    // The flag has to come down again, or the cell would count as being removed for good.
    EXPECT_FALSE(cell->getIsRemoveing());
    EXPECT_EQ(cell->getAnimation()->getCurrentMovement(), "cell_L_Static");
}

TEST_F(Cells, ACompletedObjectiveTurnsTheCellPlainAtItsAnimationsFirstEvent) {
    ASSERT_NE(buildTiles({"3 2"}), nullptr);
    CookGrid* layered = grid(0, 0);
    // Goes straight from "3" to the plain cell, without passing through "2" and "1".
    layered->recoverToNormal();
    step(2);
    ASSERT_NE(grid(0, 0), layered);
    EXPECT_EQ(grid(0, 0)->getKind().key, "X");
    EXPECT_FALSE(onBoard(layered));

    // A cell whose layer is coming off is left alone.
    CookGrid* busy = grid(0, 1);
    busy->RemoveGrid();
    // Comes second on purpose of the order: the removal already under way wins, and the cell ends
    // as "1" and not as "X".
    busy->recoverToNormal();
    step(2);
    EXPECT_EQ(grid(0, 1), busy);
    // Together with the two frames above this passes the 0.5 s of the removal.
    stepSeconds(0.5);
    EXPECT_EQ(grid(0, 1)->getKind().key, "1");
    EXPECT_TRUE(reports().removedGrids == std::vector<std::string>{"2"});
}

struct RemoveByCase {
    // Kind of the piece that lies on the glaze and is removed.
    const char* piece;
    bool hitsCell;
};

TEST_F(Cells, AGlazeComesOffOnlyUnderItsOwnPieceKind) {
    const RemoveByCase cases[] = {{"B", false}, {"A", true}};
    for (const RemoveByCase& c : cases) {
        SCOPED_TRACE(c.piece);
        TestLevel level;
        level.tiles = {"S X"};
        level.pieces = {std::string(c.piece) + " C"};
        ASSERT_NE(build(level), nullptr);
        CookGrid* glaze = grid(0, 0);
        obj(0, 0)->RemoveObj(SkillNone);
        // Leaves time for the piece to go and for the glaze's own animation after it.
        stepSeconds(1);
        EXPECT_EQ(obj(0, 0), nullptr);
        EXPECT_EQ(grid(0, 0)->getKind().key, c.hitsCell ? "X" : "S");
        // An unhit glaze must be the very same node, not a fresh cell of the same kind.
        EXPECT_EQ(grid(0, 0) == glaze, !c.hitsCell);
    }
}

class CellsWithoutArt : public cooktest::PieceBoardFixture {
protected:
    // Leaves every cell without an animation, so no end of a movement can trigger the change of
    // layer.
    void registerArt() override {}
};

TEST_F(CellsWithoutArt, ALayerWithoutItsAnimationComesOffInTheNextFrame) {
    TestLevel level;
    level.tiles = {"2 X"};
    level.pieces = {"_ _"};
    ASSERT_NE(build(level), nullptr);
    CookGrid* cell = grid(0, 0);
    EXPECT_EQ(cell->getAnimation(), nullptr);
    cell->RemoveGrid();
    // Even without an animation the swap is put off, so the cell is still in the grid when
    // RemoveGrid returns to its caller.
    EXPECT_EQ(grid(0, 0), cell);
    step(2);
    EXPECT_EQ(grid(0, 0)->getKind().key, "1");
    EXPECT_FALSE(onBoard(cell));
    // Turning plain has the same fallback: it too is done within the next two frames.
    grid(0, 0)->recoverToNormal();
    step(2);
    EXPECT_EQ(grid(0, 0)->getKind().key, "X");
}

}  // namespace

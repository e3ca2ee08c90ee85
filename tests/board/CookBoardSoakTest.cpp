// Random legal swaps on every shipped level: after every quiet frame the board is sound and has no
// empty cell that gravity could fill, and after every swap it comes back to taking input.
#include <random>
#include <sstream>

#include "Classes/play/CookBoardPreview.h"
#include "board/SwapBoardFixture.h"
#include "support/ResourceRoot.h"

using namespace cooktest;

namespace {

constexpr int kLevels = 30;
constexpr int kMovesPerLevel = 80;
// The game runs at 60 frames a second; the soak steps at 30 to play twice the moves in its time (the
// rules do not depend on the frame rate, and a second rate is worth playing too).
constexpr double kSoakFrame = 1.0 / 30.0;
// Game seconds a swap and its cascade may take before the board counts as stuck.
constexpr double kSettleLimit = 60;

struct Swap {
    int row, col, toRow, toCol;
};

}  // namespace

class CookBoardSoakTest : public SwapBoardFixture {
protected:
    void SetUp() override {
        SwapBoardFixture::SetUp();
        runner.reset();
        runner = std::make_unique<engine::headless::HeadlessRunner>(kSoakFrame, seed);
    }

    bool start(int level) {
        board = CookMapLayer::create(level);
        if (!board) return false;
        engine::Scene* root = engine::Scene::create();
        scene = CookGameScene::createForBoard();
        root->addChild(scene);
        scene->setMapLayer(board);
        runner->run(root);
        scene->gameStart();
        step();  // the new scene takes over
        return true;
    }

    bool passes(int row, int col) const {
        if (CookGrid* cell = board->getGrid(row, col); cell && cell->getKind().canFall == "N") return false;
        if (CookGameObj* piece = at(row, col); piece && piece->getKind().canFall == "N") return false;
        if (CookGameSubjoin* overlay = board->getSubjoin(row, col);
            overlay && overlay->getKind().canFall == "N")
            return false;
        return true;
    }

    // Empty playable cells that gravity should have filled on a board at rest: one with a piece that
    // can fall above it, one whose column is open to the top, and one under a blocker with a piece
    // that can slide in from an upper diagonal.
    std::vector<std::string> unfilled() const {
        std::vector<std::string> found;
        for (int r = 0; r < board->getHeight(); ++r)
            for (int c = 0; c < board->getWidth(); ++c) {
                if (at(r, c) || board->getGrid(r, c)->getIsNull()) continue;
                CookGameSubjoin* overlay = board->getSubjoin(r, c);
                if (overlay && overlay->getKind().canFall != "Y" && overlay->getKind().fallIn != "Y")
                    continue;
                std::ostringstream where;
                where << "row " << r << " col " << c;
                int k = r - 1;
                while (k >= 0 && passes(k, c) && !at(k, c)) --k;
                if (k < 0) {
                    found.push_back(where.str() + ": its column is open to the top");
                } else if (passes(k, c)) {
                    found.push_back(where.str() + ": the piece above it did not fall");
                } else if (k == r - 1) {
                    for (int side : {c - 1, c + 1})
                        if (at(k, side) && passes(k, side))
                            found.push_back(where.str() + ": the piece at its upper diagonal did not slide");
                }
            }
        return found;
    }

    // Steps until the board takes input again, checking every quiet frame on the way (nothing moves,
    // nothing is being removed). Gravity has had its turn in a quiet frame that follows another one
    // without a shuffle pending: then no cell it could fill may be empty.
    testing::AssertionResult settleChecked(double limit) {
        bool settled = false;
        for (double t = 0; t < limit; t += kSoakFrame) {
            const bool gravityRan = settled && !mode()->getIsShuffle();
            step();
            settled = !moving() && !busy();
            if (!settled) continue;
            std::vector<std::string> found = CookBoardCheck::problems(*board);
            if (gravityRan) {
                std::vector<std::string> empty = unfilled();
                found.insert(found.end(), empty.begin(), empty.end());
            }
            if (!found.empty()) {
                testing::AssertionResult failure = testing::AssertionFailure();
                for (const std::string& line : found) failure << line << "\n";
                return failure << pieces();
            }
            if (gravityRan && mode()->getIsInputAllowed() && !mode()->getIsShuffle())
                return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the board did not take input again within " << limit << " s\n"
                                           << pieces();
    }

    bool standsOrCombines(CookGameObj* a, CookGameObj* b) {
        const SkillType x = a->getObjSkillType(), y = b->getObjSkillType();
        if ((x != SkillNone && y != SkillNone) ||
            (x == SkillCaiqiu && y == SkillNone && logic()->isCanRemove(b)) ||
            (y == SkillCaiqiu && x == SkillNone && logic()->isCanRemove(a)))
            return true;
        std::vector<CookGameObj*> run;
        for (CookGameObj* piece : {a, b}) {
            run.clear();
            mode()->getColChain(piece, run);
            if (run.size() >= 3) return true;
            run.clear();
            mode()->getRowChain(piece, run);
            if (run.size() >= 3) return true;
        }
        return false;
    }
    void exchange(CookGameObj* a, CookGameObj* b) {
        const int ar = a->getRow(), ac = a->getCol();
        board->setObj(b->getRow(), b->getCol(), a);
        board->setObj(ar, ac, b);
        a->setRow(b->getRow());
        a->setCol(b->getCol());
        b->setRow(ar);
        b->setCol(ac);
    }
    // Every swap the player could make now that stands.
    std::vector<Swap> legalSwaps() {
        std::vector<Swap> swaps;
        for (int r = 0; r < board->getHeight(); ++r)
            for (int c = 0; c < board->getWidth(); ++c)
                for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    CookGameObj* a = at(r, c);
                    CookGameObj* b = board->getObj(r + dr, c + dc);
                    if (!a || !b || !logic()->isCanMove(a) || !logic()->isCanMove(b)) continue;
                    exchange(a, b);
                    const bool legal = standsOrCombines(a, b);
                    exchange(a, b);
                    if (legal) swaps.push_back({r, c, r + dr, c + dc});
                }
        return swaps;
    }
};

TEST_F(CookBoardSoakTest, RandomSwapsOnEveryShippedLevelAlwaysSettle) {
    ResourceRoot shipped(std::string(COOK_SOURCE_DIR) + "/content");
    resetDataSingletons();
    // Nothing here looks at the picture, and drawing every frame would take most of the test's time.
    engine::Director::getInstance()->setRenderer(nullptr);
    std::mt19937 choose(20240607);
    int moves = 0;
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(start(level));
        ASSERT_TRUE(settleChecked(kSettleLimit));
        for (int move = 0; move < kMovesPerLevel; ++move) {
            SCOPED_TRACE("move " + std::to_string(move));
            std::vector<Swap> swaps = legalSwaps();
            if (swaps.empty()) {
                // Only a board that no shuffle can help has none once it takes input.
                ASSERT_TRUE(mode()->getIsStuckForGood()) << pieces();
                break;
            }
            const Swap s = swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(choose)];
            const int before = reports().moves;
            swap(s.row, s.col, s.toRow, s.toCol);
            ASSERT_EQ(reports().moves, before + 1) << "the swap stands";
            ++moves;
            ASSERT_TRUE(settleChecked(kSettleLimit));
        }
    }
    EXPECT_GE(moves, kLevels * kMovesPerLevel * 9 / 10);
    resetDataSingletons();
}

TEST_F(CookBoardSoakTest, ALevelAloneOnTheScreenCanBePlayedByTouch) {
    // What `cookmatch --level N` shows: the board of the level, taking touches, with hints.
    ResourceRoot shipped(std::string(COOK_SOURCE_DIR) + "/content");
    resetDataSingletons();
    engine::Scene* root = CookBoardPreview::scene(3);
    ASSERT_NE(root, nullptr);
    runner->run(root);
    scene = static_cast<CookGameScene*>(root->getChildByTag(CookGameScene::kTag));
    ASSERT_NE(scene, nullptr);
    board = scene->getMapLayer();
    ASSERT_TRUE(settleChecked(kSettleLimit));
    // Left alone for five seconds, the player is shown a move.
    runner->stepSeconds(5.1);
    bool hinted = false;
    for (CookGameObj* piece : board->getObjMatrix())
        hinted = hinted || (piece && piece->getActionByTag(CookMoveMode::kTipsPulseTag));
    EXPECT_TRUE(hinted);
    for (int move = 0; move < 5; ++move) {
        std::vector<Swap> swaps = legalSwaps();
        ASSERT_FALSE(swaps.empty());
        swap(swaps[0].row, swaps[0].col, swaps[0].toRow, swaps[0].toCol);
        EXPECT_EQ(scene->getReports().moves, move + 1);
        ASSERT_TRUE(settleChecked(kSettleLimit));
    }
    EXPECT_FALSE(scene->getReports().removedObjs.empty());
    resetDataSingletons();
}

// The board layer: building from the level file, layout, the chain-free start, gifts, borders, the
// mask and the frame and touch entry.
#include <algorithm>
#include <map>

#include "board/BoardFixture.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/ResourceRoot.h"

using namespace cooktest;

namespace {

const BoardLevel kFixed5x5{
    {"XXXXX", "XXXXX", "XXXXX", "XXXXX", "XXXXX"},
    {"ABCDE", "BCDEA", "CDEAB", "DEABC", "EABCD"},
};

// True when no line of three equal colours runs through (row, col).
bool inLine(const CookMapLayer& board, int row, int col) {
    CookGameObj* piece = board.getObj(row, col);
    if (!piece) return false;
    auto same = [&](int r, int c) {
        CookGameObj* other = board.getObj(r, c);
        return other && other->getKind().color == piece->getKind().color;
    };
    int across = 1, down = 1;
    for (int c = col - 1; same(row, c); --c) ++across;
    for (int c = col + 1; same(row, c); ++c) ++across;
    for (int r = row - 1; same(r, col); --r) ++down;
    for (int r = row + 1; same(r, col); ++r) ++down;
    return across >= 3 || down >= 3;
}

}  // namespace

class CookMapLayerTest : public BoardFixture {};

TEST_F(CookMapLayerTest, BuildsTheThreeGridsFromTheLevel) {
    BoardLevel level{
        {"XXOX", "X1XX", "XS2X"},
        {"A_ZB", "CDEF", "N@AB"},
        {"C...", ". C C2 .", "..J."},
    };
    ASSERT_TRUE(build(level));
    EXPECT_EQ(board->getWidth(), 4);
    EXPECT_EQ(board->getHeight(), 3);
    EXPECT_EQ(cells(), rows({"XXOX", "X1XX", "XS2X"}));
    // " " and "Z" leave their playable cells empty; nothing stands on the hole.
    EXPECT_EQ(pieces().substr(0, 4), "A..B");
    EXPECT_EQ(specials().substr(10, 1), "o") << "a level's \"N\" is a colour ball";
    EXPECT_EQ(overlays(), rows({"C...", ".C2.", "..J."}));
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerTest, PutsEveryLayerAtItsDepthAndScale) {
    ASSERT_TRUE(build(BoardLevel{{"XX", "XX"}, {"AB", "CD"}, {"C.", ".."}}));
    EXPECT_EQ(board->getGrid(0, 0)->getZOrder(), CookMapLayer::kZCell);
    EXPECT_EQ(at(0, 0)->getZOrder(), CookMapLayer::kZPiece);
    EXPECT_EQ(board->getSubjoin(0, 0)->getZOrder(), CookMapLayer::kZOverlay);
    EXPECT_EQ(board->getMaskNode()->getZOrder(), CookMapLayer::kZMask);
    EXPECT_EQ(board->getPropPanel()->getZOrder(), CookMapLayer::kZPropPanel);
    EXPECT_EQ(board->getChildByTag(CookMapLayer::kTagPropPanel), board->getPropPanel());
    EXPECT_EQ(board->getPropPanel()->getChildrenCount(), 4u) << "four prop buttons";
    const float scale = board->getCellSize() / 84.0f;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            EXPECT_FLOAT_EQ(at(row, col)->getScale(), scale) << row << "," << col;
            EXPECT_FLOAT_EQ(board->getGrid(row, col)->getScale(), scale) << row << "," << col;
        }
    EXPECT_FLOAT_EQ(board->getSubjoin(0, 0)->getScale(), scale);
    EXPECT_EQ(at(1, 1)->getPosition(), board->positionOfItem(1, 1));
    EXPECT_EQ(board->getRemoveLogic()->getRemoveType(), RemoveSwap);
    EXPECT_NE(dynamic_cast<CookMoveMode*>(board->getRemoveLogic()), nullptr);
    EXPECT_NE(board->getMoveLogic(), nullptr);
}

// Without art the prop bar has no height: the board gets 1280 - 250 - 40 = 990 points of height,
// more than the 720 of width, so a cell is 720 / 8 = 90 points wide.
struct LayoutCase {
    int width;
    int row, col;
    float x, y;
};

class CookMapLayerLayoutTest : public BoardFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(CookMapLayerLayoutTest, LaysTheBoardOutForEightColumns) {
    const LayoutCase& c = GetParam();
    BoardLevel level;
    for (int r = 0; r < 2; ++r) {
        level.tiles.push_back(std::string(c.width, 'X'));
        level.pieces.push_back(std::string(c.width, 'Z'));
    }
    ASSERT_TRUE(build(level));
    EXPECT_FLOAT_EQ(board->getCellSize(), 90.0f);
    EXPECT_EQ(board->positionOfItem(c.row, c.col), engine::Vec2(c.x, c.y));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CookMapLayerLayoutTest,
    testing::Values(LayoutCase{8, 0, 0, 45, 985}, LayoutCase{8, 1, 7, 675, 895},
                    // Seven columns keep the left seven places: one stays empty on the right.
                    LayoutCase{7, 0, 6, 585, 985},
                    // A ninth column lies past the frame on the right.
                    LayoutCase{9, 0, 8, 765, 985}));

TEST_F(CookMapLayerTest, FixedPiecesKeepTheirLinesAtStartUp) {
    BoardLevel level{{"XXXXX", "XXXXX"}, {"AAA@@", "@@@@@"}};
    level.spawn = R"({"A": 10, "B": 10})";
    ASSERT_TRUE(build(level));
    EXPECT_EQ(pieces().substr(0, 3), "AAA") << "a line written in the level is not replaced";
    EXPECT_NE(at(0, 3)->getKind().key, "A") << "but a random piece next to it is";
}

TEST_F(CookMapLayerTest, RandomPiecesNeverStartInALine) {
    // Two spawn kinds on an open board make lines likely; several seeds make them certain.
    for (unsigned long long s : {1ull, 2ull, 3ull, 4ull, 5ull, 6ull}) {
        TearDown();
        seed = s;
        SetUp();
        BoardLevel level;
        for (int r = 0; r < 6; ++r) {
            level.tiles.push_back("XXXXXX");
            level.pieces.push_back("@@@@@@");
        }
        level.spawn = R"({"A": 10, "B": 10, "C": 10})";
        ASSERT_TRUE(build(level));
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                EXPECT_FALSE(inLine(*board, r, c)) << "seed " << s << "\n" << pieces();
    }
}

TEST_F(CookMapLayerTest, OneSpawnKindStillStarts) {
    // Every random piece must be "A": lines cannot be avoided, and the start must not hang.
    BoardLevel level{{"XXXX"}, {"@@@@"}};
    level.spawn = R"({"A": 10})";
    LogCapture log;
    ASSERT_TRUE(build(level));
    EXPECT_EQ(pieces(), "AAAA");
    EXPECT_TRUE(log.contains("no spawn kind fits"));
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerTest, ReplacedPiecesGiveTheirBodiesBack) {
    BoardLevel level{{"XXXX"}, {"@@@@"}};
    level.spawn = R"({"A": 10})";
    LogCapture log;
    ASSERT_TRUE(build(level));
    step(2);
    MyArmaturePool* pool = MyArmaturePool::SharedArmaturePool();
    int inUse = 0;
    for (MyArmature* body : pool->getPieceBodies()) inUse += body->getIsUse() ? 1 : 0;
    EXPECT_EQ(inUse, 4) << "only the four pieces on the board hold a body";
    EXPECT_TRUE(pool->getPieceReleases().empty());
}

TEST_F(CookMapLayerTest, RefusesALevelTheLoaderRefused) {
    ASSERT_TRUE(build(kFixed5x5, 1));
    content.write("CookLevel/2.json", "{\"board\": ");
    LogCapture log;
    EXPECT_EQ(CookMapLayer::create(2), nullptr)
        << "the data of level 1 are still loaded: never build them as level 2";
    EXPECT_TRUE(log.contains("the board of level 2 is not built")) << testing::PrintToString(log.lines);
    EXPECT_TRUE(log.contains("CookLevel/2.json"));
}

TEST_F(CookMapLayerTest, RefusesABoardOfMoreThan81Cells) {
    BoardLevel level;
    for (int r = 0; r < 9; ++r) {
        level.tiles.push_back("XXXXXXXXXX");
        level.pieces.push_back("@@@@@@@@@@");
    }
    CookConfigData::GameCanGift = true;
    CookConfigData::GameGiftSkillType = 4;
    CookConfigData::GameGiftCount = 3;
    LogCapture log;
    writeContent(level, 3);
    EXPECT_EQ(CookMapLayer::create(3), nullptr);
    EXPECT_TRUE(log.contains("CookLevel/3.json")) << testing::PrintToString(log.lines);
}

// --- gifts ---

struct ColourGiftCase {
    const char* name;
    int count;
    std::vector<std::string> pieces;
    int placed;
    int left;
};

class CookMapLayerColourGiftTest : public BoardFixture, public testing::WithParamInterface<ColourGiftCase> {};

TEST_P(CookMapLayerColourGiftTest, PlacesColourBallsOnRandomPiecesOnly) {
    const ColourGiftCase& c = GetParam();
    CookConfigData::GameCanGift = true;
    CookConfigData::GameGiftSkillType = 4;
    CookConfigData::GameGiftCount = c.count;
    BoardLevel level{{"XXXX", "XXXX", "OXXX"}, c.pieces};
    ASSERT_TRUE(build(level));
    const std::string marks = specials();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 'o'), c.placed) << marks;
    EXPECT_EQ(CookConfigData::GameGiftCount, c.left);
    // Fixed pieces stay what the level says.
    std::vector<std::string> codes;
    for (const std::string& row : c.pieces) codes.push_back(row);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 4; ++col)
            if (codes[r][col] != '@' && at(r, col)) {
                EXPECT_EQ(at(r, col)->getKind().key, std::string(1, codes[r][col]));
            }
}

INSTANTIATE_TEST_SUITE_P(
    Gifts, CookMapLayerColourGiftTest,
    testing::Values(ColourGiftCase{"Two", 2, {"ABCD", "B@CD", "@@AB"}, 2, 0},
                    // The hole at (2, 0) holds no candidate: two candidates for three gifts.
                    ColourGiftCase{"MoreGiftsThanCandidates", 3, {"ABCD", "BA@D", "@BA@"}, 2, 1},
                    ColourGiftCase{"AtMostThree", 5, {"@@@@", "@@@@", "@@@@"}, 3, 2},
                    ColourGiftCase{"NoCandidate", 2, {"ABCD", "BCDA", "ACDB"}, 0, 2}),
    [](const testing::TestParamInfo<ColourGiftCase>& info) { return std::string(info.param.name); });

struct TutorialGiftCase {
    const char* name;
    std::string firstStep;  // the script's first step, holding the rows below
};

void PrintTo(const TutorialGiftCase& c, std::ostream* os) {
    *os << c.name;
}

class CookMapLayerTutorialGiftTest : public BoardFixture,
                                     public testing::WithParamInterface<TutorialGiftCase> {};

TEST_P(CookMapLayerTutorialGiftTest, TheFirstStepsMarkedCellsGetNoColourBall) {
    content.write("DocJSON/tutorial.json", R"({"CookTutorialLevelID": [4]})");
    // Only (1, 2) is left: "x" frees a cell, "0" and "1" keep it free, other characters leave it.
    content.write("DocJSON/tutorial_0004.json", R"({"steps": [)" + GetParam().firstStep + "]}");
    CookConfigData::GameCanGift = true;
    CookConfigData::GameGiftSkillType = 4;
    CookConfigData::GameGiftCount = 2;
    ASSERT_TRUE(build(BoardLevel{{"XXXX", "XXXX", "XXXX"}, {"@@@@", "@@@@", "@@@@"}}, 4));
    EXPECT_EQ(specials(), rows({"....", "..o.", "...."}));
    EXPECT_EQ(CookConfigData::GameGiftCount, 1);
}

// The rows count whatever the first step shows: an overlay step keeps its cells free as well.
INSTANTIATE_TEST_SUITE_P(
    FirstSteps, CookMapLayerTutorialGiftTest,
    testing::Values(TutorialGiftCase{"BoardStep", R"({"disabledGemsArray": ["0101", "11x1", "1111"]})"},
                    TutorialGiftCase{
                        "OverlayStep",
                        R"({"tapLayer": {"tutorialText": ["t1"], "panelPos": {"posX": 360, )"
                        R"("posY": 600}, "panelSize": {"width": 600, "height": 220}, )"
                        R"("textColor": {"R": 0, "G": 0, "B": 0}, "fontSize": 30, )"
                        R"("tutorialAreaType": ""}, "disabledGemsArray": ["0101", "11x1", "1111"]})"}),
    [](const testing::TestParamInfo<TutorialGiftCase>& info) { return std::string(info.param.name); });

TEST_F(CookMapLayerTest, ABrokenTutorialScriptExcludesNothing) {
    content.write("DocJSON/tutorial.json", R"({"CookTutorialLevelID": [4]})");
    content.write("DocJSON/tutorial_0004.json", R"({"steps": [)");
    CookConfigData::GameCanGift = true;
    CookConfigData::GameGiftSkillType = 4;
    CookConfigData::GameGiftCount = 1;
    LogCapture log;
    ASSERT_TRUE(build(BoardLevel{{"XX"}, {"@@"}}, 4));
    EXPECT_TRUE(log.contains("DocJSON/tutorial_0004.json"));
    EXPECT_EQ(CookConfigData::GameGiftCount, 0);
}

TEST_F(CookMapLayerTest, AnArmatureFileMissingFromOneDataFolderIsTriedAgainInAnother) {
    const char* file = "tx_coin/Cookcoin.ExportJson";
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    {
        TempContent without;
        CookMapLayer::registerArmatureFile(file, "a test");
        EXPECT_FALSE(manager->isFileRegistered(file));
    }
    TempContent with;
    with.shipped("tx_coin");
    CookMapLayer::registerArmatureFile(file, "a test");
    EXPECT_TRUE(manager->isFileRegistered(file)) << "the first folder's failure stays with that folder";
}

struct SpecialGiftCase {
    const char* name;
    int skillType;
    int count;
    std::vector<std::string> pieces;
    int given;
    SkillType skill;
    bool lateGifts;  // GameInitGiftFinish afterwards: new pieces take the rest
};

class CookMapLayerSpecialGiftTest : public BoardFixture,
                                    public testing::WithParamInterface<SpecialGiftCase> {};

TEST_P(CookMapLayerSpecialGiftTest, GivesSpecialsToPiecesOfTheGiftKind) {
    const SpecialGiftCase& c = GetParam();
    CookConfigData::GameCanGift = true;
    CookConfigData::GameGiftSkillType = c.skillType;
    CookConfigData::GameGiftCondType = 1;  // "B"
    CookConfigData::GameGiftCount = c.count;
    ASSERT_TRUE(build(BoardLevel{{"XXXX", "XXXX"}, c.pieces}));
    int given = 0;
    for (CookGameObj* piece : board->getObjMatrix()) {
        if (!piece || piece->getObjSkillType() == SkillNone) continue;
        EXPECT_EQ(piece->getKind().key, "B");
        EXPECT_EQ(piece->getObjSkillType(), c.skill);
        ++given;
    }
    EXPECT_EQ(given, c.given) << specials();
    EXPECT_EQ(CookConfigData::GameInitGiftFinish, c.lateGifts);
    EXPECT_EQ(CookConfigData::GameCanGift, c.lateGifts);
}

INSTANTIATE_TEST_SUITE_P(
    Gifts, CookMapLayerSpecialGiftTest,
    testing::Values(SpecialGiftCase{"Rows", 1, 2, {"ABCB", "CBAD"}, 2, SkillH, false},
                    SpecialGiftCase{"Columns", 2, 1, {"ABCB", "CBAD"}, 1, SkillV, false},
                    SpecialGiftCase{"Diagonals", 3, 3, {"ABCB", "CBAD"}, 3, SkillX, false},
                    // Two "B" for three gifts: one is left for new "B" pieces.
                    SpecialGiftCase{"TooFewPieces", 1, 3, {"ABCD", "CBAD"}, 2, SkillH, true},
                    SpecialGiftCase{"NoPieceOfTheKind", 1, 2, {"ACCD", "CDAD"}, 0, SkillH, true}),
    [](const testing::TestParamInfo<SpecialGiftCase>& info) { return std::string(info.param.name); });

TEST_F(CookMapLayerTest, StoresLostAttemptsAsAddProbability) {
    CookUserData::sharedUserData()->setLevelLoseTimes(1, 3);
    ASSERT_TRUE(build(kFixed5x5));
    EXPECT_EQ(CookUserData::sharedUserData()->GetValueByKey("AddProbability", "-1"), 3);
}

// --- borders ---

class CookMapLayerBorderTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::TextureCache::destroyInstance();
        // Distinct sizes tell the border images apart.
        content.solid("UI/CookPiece/Cook_kongbai.png", 84, 84, 0);
        content.solid("UI/CookPiece/Cook_Piece_C_1.png", 20, 42, 0xffffffff);
        content.solid("UI/CookPiece/Cook_Piece_2.png", 24, 24, 0xffffffff);
        content.solid("UI/CookPiece/Cook_Piece_1.png", 30, 30, 0xffffffff);
        content.solid("UI/CookPiece/Cook_Piece_C.png", 42, 42, 0xffffffff);
    }
    void TearDown() override {
        BoardFixture::TearDown();
        engine::TextureCache::destroyInstance();
    }

    // The border pieces of a cell, sorted: image, centre in the holder, rotation.
    std::vector<std::string> borderOf(int row, int col) const {
        std::vector<std::string> found;
        for (engine::Node* child : board->getGrid(row, col)->getHolder()->getChildren()) {
            auto* sprite = static_cast<engine::Sprite*>(child);
            const engine::Size size = sprite->getContentSize();
            std::string image = size.width == 20   ? "C_1"
                                : size.width == 24 ? "P2"
                                : size.width == 30 ? "P1"
                                                   : "C";
            char text[64];
            std::snprintf(text, sizeof text, "%s(%g,%g)r%g", image.c_str(), sprite->getPositionX(),
                          sprite->getPositionY(), sprite->getRotation());
            found.push_back(text);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(CookMapLayerBorderTest, FramesAnLShapedBoardWithAHole) {
    ASSERT_TRUE(build(BoardLevel{{"XXXO", "XOXO", "XXXX", "XXXX"}, {"ABCZ", "CZAZ", "ABCA", "BCAB"}}));
    using V = std::vector<std::string>;
    // The top-left corner: two left straight pieces, two top straight pieces, the outer corner.
    EXPECT_EQ(borderOf(0, 0), (V{"C_1(-10,21)r90", "C_1(-10,63)r90", "C_1(21,105)r180", "C_1(63,105)r180",
                                 "P2(-12,96)r180"}));
    // A hole in the top row with a playable cell on its left: an outer corner towards it, straight
    // pieces along that cell, plain quarters on the right.
    EXPECT_EQ(borderOf(0, 3),
              (V{"C(63,21)r0", "C(63,63)r0", "C_1(21,21)r-90", "C_1(21,63)r-90", "P2(12,96)r-90"}));
    // The hole inside the board: playable cells all round give four inner corners.
    EXPECT_EQ(borderOf(1, 1), (V{"P1(21,21)r-90", "P1(21,63)r0", "P1(63,21)r180", "P1(63,63)r90"}));
    // The hole on the right edge above a playable cell: the corner below it, straight pieces to its
    // left, the plain quarter where it meets the hole above.
    EXPECT_EQ(borderOf(1, 3),
              (V{"C(63,63)r0", "C_1(21,63)r-90", "C_1(63,21)r180", "P1(21,21)r-90", "P2(96,12)r-90"}));
    // A playable cell inside the board has no border at all.
    EXPECT_TRUE(borderOf(2, 1).empty());
}

// --- the mask ---

TEST_F(CookMapLayerTest, BakesTheMaskOnceIntoOnePictureOverThePiecesWhenFirstDrawn) {
    ASSERT_TRUE(build(kFixed5x5));
    CookBoardMask* mask = board->getMaskNode();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getZOrder(), CookMapLayer::kZMask);
    step();
    ASSERT_NE(mask->getTexture(), nullptr) << "baked when the board was first drawn";
    EXPECT_TRUE(mask->getTexture()->isRenderTarget());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(mask->getTexture()->getContentSize(), visible);
    // Headless nothing is decoded, so no floor tile is known to be opaque: it is shown everywhere.
    ASSERT_EQ(mask->getShownRects().size(), 1u);
    EXPECT_EQ(mask->getShownRects()[0].size, visible);
    EXPECT_EQ(mask->getChildrenCount(), 0u) << "the trees it was baked from are gone";
    engine::Texture2D* baked = mask->getTexture();
    const std::size_t children = board->getChildrenCount();
    step(30);
    EXPECT_EQ(board->getChildrenCount(), children) << "frames add nothing to a quiet board";
    EXPECT_EQ(mask->getTexture(), baked) << "and bake nothing again";
}

// --- frames and touches ---

TEST_F(CookMapLayerTest, TheGameSceneRunsTheBoardsFrame) {
    ASSERT_TRUE(build(kFixed5x5));
    at(0, 0)->setIsNeedRemove(true);
    step();  // the play mode hands the marked piece to its removal
    EXPECT_TRUE(at(0, 0)->getIsRemoveing());
    settle();
    EXPECT_EQ(reports().removedObjs, std::vector<std::string>{"A"});
    EXPECT_EQ(at(0, 0), nullptr);
    // The pool took the removed piece off the board once its body had stopped.
    step(40);
    for (engine::Node* child : board->getChildren())
        if (auto* piece = dynamic_cast<CookGameObj*>(child)) {
            EXPECT_EQ(board->getObj(piece->getRow(), piece->getCol()), piece);
        }
}

TEST_F(CookMapLayerTest, GravityWaitsWhileTheBoardIsShuffled) {
    ASSERT_TRUE(build(kFixed5x5));
    logic()->setIsShuffle(true);
    step(5);
    EXPECT_TRUE(sound());
    logic()->setIsShuffle(false);
    step(5);
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerTest, TouchesReachThePlayMode) {
    ASSERT_TRUE(build(kFixed5x5));
    step();  // the play mode takes touches from its first quiet frame on
    engine::Touch touch;
    touch.setTouchInfo(0, board->positionOfItem(0, 0));
    engine::Event began(engine::Event::Type::TouchBegan);
    EXPECT_TRUE(board->TouchBegan(&touch, &began)) << "the play mode accepts";
    // A touch on a prop button in stock is still a board touch.
    engine::KeyValueStore::getInstance().setIntegerForKey("PRO_1_CONT", 1);
    engine::Node* button = board->getPropPanel()->getChildren()[0];
    touch.setTouchInfo(0, board->getPropPanel()->convertToWorldSpace(button->getPosition()));
    EXPECT_TRUE(board->TouchBegan(&touch, &began));
    engine::Event ended(engine::Event::Type::TouchEnded);
    board->TouchMoved(&touch, &ended);
    board->TouchEnded(&touch, &ended);
    // Through the game scene as the player touches it.
    runner->tap(board->positionOfItem(2, 2));
    EXPECT_TRUE(sound());
}

TEST_F(CookMapLayerTest, ForwardsReportsToTheGameScene) {
    ASSERT_TRUE(build(kFixed5x5));
    board->GameMove();
    board->addTime();
    board->addTimeAnim(engine::Vec2(3, 4));
    board->toRemoveExistingSkill();
    board->RemoveGrid(board->getGrid(0, 0));
    EXPECT_EQ(reports().moves, 1);
    EXPECT_EQ(reports().timeBonuses, 1);
    EXPECT_EQ(reports().timeAnimPoints, std::vector<engine::Vec2>{engine::Vec2(3, 4)});
    EXPECT_EQ(reports().existingSkillRequests, 1);
    EXPECT_EQ(reports().removedGrids, std::vector<std::string>{"X"});
}

TEST_F(CookMapLayerTest, ReleasesTheGridsWhenItLeaves) {
    ASSERT_TRUE(build(kFixed5x5));
    board->retain();
    board->removeFromParent();
    EXPECT_TRUE(board->getObjMatrix().empty());
    EXPECT_EQ(board->getObj(0, 0), nullptr);
    board->release();
    board = nullptr;
}

TEST_F(CookMapLayerTest, EveryShippedLevelBuildsASoundBoard) {
    ResourceRoot shipped(std::string(COOK_SOURCE_DIR) + "/content");
    resetDataSingletons();
    for (int level = 1; level <= 30; ++level) {
        CookMapLayer* built = CookMapLayer::create(level);
        ASSERT_NE(built, nullptr) << "level " << level;
        built->retain();
        for (const std::string& problem : CookBoardCheck::problems(*built))
            ADD_FAILURE() << "level " << level << ": " << problem;
        built->release();
    }
    resetDataSingletons();
}

TEST_F(CookMapLayerTest, RemovalAnimationsPlayAboveTheMaskAndAreReused) {
    ASSERT_TRUE(build(BoardLevel({"XXX"}, {"ABA"})));
    MyArmaturePool* pool = MyArmaturePool::SharedArmaturePool();
    auto shown = [this] {
        std::vector<MyArmature*> found;
        for (engine::Node* child : board->getChildren())
            if (child->getTag() == CookMapLayer::kTagRemoveHolder &&
                child->getZOrder() == CookMapLayer::kZRemoveEffect)
                for (engine::Node* effect : child->getChildren())
                    found.push_back(static_cast<MyArmature*>(effect));
        return found;
    };
    logic()->CheckObj(at(0, 0), SkillNone);
    step();
    ASSERT_EQ(shown().size(), 1u);
    MyArmature* effect = shown()[0];
    EXPECT_EQ(effect->getKey(), "Cook_A");
    EXPECT_EQ(effect->getCurrentMovement(), "Cook_A_Remove");
    EXPECT_EQ(effect->getPosition(), board->positionOfItem(0, 0));
    settle();
    step(60);  // the stand-in removal lasts 0.5 s
    EXPECT_TRUE(shown().empty()) << "the effect and its holder leave once it has played";
    ASSERT_EQ(pool->getEffects().size(), 1u);
    EXPECT_FALSE(pool->getEffects()[0]->getIsUse());
    // The next "A" to go reuses it.
    logic()->CheckObj(at(0, 2), SkillNone);
    step();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], effect);
    EXPECT_EQ(pool->getEffects().size(), 1u);
}

// The board mask drawn through the GL renderer: the background shows everywhere but over the
// playable cells, and the border is drawn over it. Placeholder art of plain colours tells the
// layers apart.
#include "board/BoardFixture.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/GlTestContext.h"

using namespace cooktest;

namespace {

constexpr int kWide = 180, kHigh = 320;  // a quarter of the design screen

struct Rgb {
    int r, g, b;
};

// The colour at a design point (y up).
Rgb pixelAt(const engine::Image& image, float x, float y) {
    const std::uint8_t* p = image.pixel(static_cast<int>(x / 4), static_cast<int>((1280 - y) / 4));
    return {p[0], p[1], p[2]};
}

testing::AssertionResult near(Rgb actual, std::uint32_t rgba) {
    const Rgb expected{static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 255),
                       static_cast<int>((rgba >> 8) & 255)};
    if (std::abs(actual.r - expected.r) <= 4 && std::abs(actual.g - expected.g) <= 4 &&
        std::abs(actual.b - expected.b) <= 4)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "colour " << actual.r << "," << actual.g << "," << actual.b;
}

constexpr std::uint32_t kBackground = 0x285aa0ff;
constexpr std::uint32_t kTileOdd = 0xf0dcb4ff;
constexpr std::uint32_t kTileEven = 0xdcc396ff;
constexpr std::uint32_t kStraight = 0x783c14ff;
constexpr std::uint32_t kInnerCorner = 0x3ca03cff;

class CookMapLayerMaskTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        runner.reset();  // the GL context brings a runner (and a director) of its own
        engine::TextureCache::destroyInstance();
        gl = std::make_unique<GlTestContext>(kWide, kHigh);
        content.solid("mainBG/Game.jpg", 720, 1280, kBackground);
        content.solid("UI/CookPiece/Cook_map.png", 84, 84, kTileOdd);
        content.solid("UI/CookPiece/Cook_map2.png", 84, 84, kTileEven);
        content.solid("UI/CookPiece/Cook_kongbai.png", 84, 84, 0);
        content.solid("UI/CookPiece/Cook_Piece_C_1.png", 42, 10, kStraight);
        content.solid("UI/CookPiece/Cook_Piece_2.png", 10, 10, kStraight);
        content.solid("UI/CookPiece/Cook_Piece_1.png", 42, 42, kInnerCorner);
        content.solid("UI/CookPiece/Cook_Piece_C.png", 42, 42, 0x505050ff);
    }
    void TearDown() override {
        scene = nullptr;
        board = nullptr;
        gl.reset();
        engine::TextureCache::destroyInstance();
        BoardFixture::TearDown();
    }
    // Builds the level's board in a bare game scene, shown through the GL context.
    bool show(const BoardLevel& level) {
        registerBoardArmatures();
        writeContent(level, 1);
        board = CookMapLayer::create(1);
        if (!board) return false;
        engine::Scene* root = engine::Scene::create();
        scene = CookGameScene::createForBoard();
        root->addChild(scene);
        scene->setMapLayer(board);
        gl->runner().run(root);
        return true;
    }
    std::unique_ptr<GlTestContext> gl;
};

TEST_F(CookMapLayerMaskTest, ShowsTheBackgroundAroundThePlayableCellsOnly) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(show(BoardLevel({"XXX", "XOX", "XXX"}, {"ZZZ", "ZZZ", "ZZZ"})));
    const engine::Image image = gl->frame();
    // Cells are 90 points; the board's top edge is at 1280 - 250 = 1030.
    EXPECT_TRUE(near(pixelAt(image, 45, 985), kTileEven)) << "cell (0, 0)";
    EXPECT_TRUE(near(pixelAt(image, 135, 985), kTileOdd)) << "cell (0, 1)";
    EXPECT_TRUE(near(pixelAt(image, 225, 805), kTileEven)) << "cell (2, 2)";
    EXPECT_TRUE(near(pixelAt(image, 45, 1150), kBackground)) << "the band above the board";
    EXPECT_TRUE(near(pixelAt(image, 450, 900), kBackground)) << "right of the board";
    EXPECT_TRUE(near(pixelAt(image, 45, 700), kBackground)) << "below the board";
    // The hole shows the background through its inner corners' art: here the inner corner image.
    EXPECT_TRUE(near(pixelAt(image, 135 - 22, 895 + 22), kInnerCorner)) << "the hole at (1, 1)";
    // The frame above the top row, drawn over the background.
    EXPECT_TRUE(near(pixelAt(image, 45 - 22, 1034), kStraight)) << "the top edge";
}

// The mask is baked once; a cell that turns into a hole changes the board's shape, and the mask is
// baked again for it.
TEST_F(CookMapLayerMaskTest, IsBakedAgainWhenACellTurnsIntoAHole) {
    COOK_REQUIRE_GL(*gl);
    tables.cells += "4,CookGrid_4,N,Y,Y,O,N,ALL,,,,\n";  // a layer that leaves a hole when taken off
    ASSERT_TRUE(show(BoardLevel({"XXX", "X4X", "XXX"}, {"BCB", "CAC", "BCB"})));
    scene->gameStart();
    const engine::Vec2 quarter(135 - 22, 895 + 22);  // the top-left quarter of cell (1, 1)
    EXPECT_FALSE(near(pixelAt(gl->frame(), quarter.x, quarter.y), kInnerCorner)) << "a playable cell";
    engine::Texture2D* baked = board->getMaskNode()->getTexture();
    gl->frame();
    EXPECT_EQ(board->getMaskNode()->getTexture(), baked) << "frames bake nothing";

    board->getObj(1, 1)->setIsNeedRemove(true);
    for (int frame = 0; frame < 120 && !board->getGrid(1, 1)->getIsNull(); ++frame) gl->runner().step();
    ASSERT_TRUE(board->getGrid(1, 1)->getIsNull()) << "the cell's last layer left a hole";
    EXPECT_NE(board->getMaskNode()->getTexture(), baked);
    // Something passing over the new hole among the pieces is hidden, as over any hole.
    content.solid("passing.png", 84, 84, 0xff00ffffu);
    engine::Sprite* passing = engine::Sprite::create("passing.png");
    passing->setPosition(board->positionOfItem(1, 1));
    board->addChild(passing, CookMapLayer::kZPiece);
    const engine::Image frame = gl->frame();
    EXPECT_TRUE(near(pixelAt(frame, quarter.x, quarter.y), kInnerCorner)) << "the new hole's inner corner";
    EXPECT_FALSE(near(pixelAt(frame, 135, 895), 0xff00ffffu)) << "the middle of the hole";
}

}  // namespace

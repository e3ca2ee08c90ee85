/*
 * Covers sprites together with the texture cache behind them. Most tests draw a sprite alone into
 * a recording renderer and read back corners, texture coordinates, colour and blend mode; the rest
 * follow how long textures live as sprites, scenes and the cache let go of them. Sprites of one
 * file share a texture through the cache, and a texture still in use survives the cache being
 * emptied. The last tests look at decoded pixels, with and without a renderer set on the director.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/RecordingRenderer.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// Colours passed to solid() are written as red, green, blue, alpha from the highest byte down, so
// this is opaque red.
constexpr std::uint32_t kRed = 0xff0000ff;

class SpriteTest : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        content.solid("art/red.png", 40, 20, kRed);
    }
    void TearDown() override { runner.reset(); }

    // Draws `node` alone, as the frame would, and returns what it submitted.
    const std::vector<cooktest::RecordingRenderer::Draw>& drawn(Node* node) {
        // Cleared first so that only this node's draws are counted. The returned reference is to
        // the recorder's list, which the next call replaces.
        recorder.clear();
        node->visit(recorder, AffineTransform::identity());
        return recorder.draws;
    }

    cooktest::TempContent content;
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    cooktest::RecordingRenderer recorder;
};

// The tolerance absorbs rounding from the rotation; the label tells which corner failed.
void expectCorner(const RenderVertex& v, float x, float y, const char* which) {
    EXPECT_NEAR(v.x, x, 1e-3) << which;
    EXPECT_NEAR(v.y, y, 1e-3) << which;
}

TEST_F(SpriteTest, FromFileTakesTheImageSizeAndSharesOneTexture) {
    Sprite* a = Sprite::create("art/red.png");
    Sprite* b = Sprite::create("art/red.png");
    EXPECT_EQ(a->getContentSize(), Size(40, 20));
    ASSERT_NE(a->getTexture(), nullptr);
    // The same pointer, not merely equal pictures: the second sprite takes its texture from the
    // cache.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, MissingOrBrokenFileGivesAnEmptySpriteReportedOncePerFile) {
    content.file("art/broken.png", "this is not a png");
    cooktest::LogCapture log;
    // Each name comes twice in a row, so the counts after the loop show that a repeated failure is
    // not logged again.
    for (const char* name : {"art/none.png", "art/none.png", "art/broken.png", "art/broken.png"}) {
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->getContentSize(), Size()) << name;
        EXPECT_TRUE(drawn(s).empty()) << name;
    }
    EXPECT_EQ(log.count("art/none.png"), 1);
    EXPECT_EQ(log.count("art/broken.png"), 1);
}

TEST_F(SpriteTest, EmptySpriteKeepsTheContentSizeItIsGivenAndDrawsNothing) {
    Sprite* box = Sprite::create();
    // With no texture there is no image size to impose, so a bare sprite can serve as a sized
    // container.
    box->setContentSize(Size(100, 106));
    box->addChild(Sprite::create("art/red.png"));
    EXPECT_EQ(box->getContentSize(), Size(100, 106));
    ASSERT_EQ(drawn(box).size(), 1u);  // only the child
}

TEST_F(SpriteTest, QuadFollowsPositionAnchorScaleAndRotation) {
    // The image is 40 by 20. Centred at (100, 50) it spans 80 to 120 and 40 to 60. Scaled by 2 and
    // 0.5 its far corner is (80, 10). A clockwise quarter turn takes the corner (40, 20) to (20,
    // -40), so positive rotation is clockwise with y upwards.
    struct Case {
        const char* name;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        Vec2 bottomLeft, topRight;
    } cases[] = {
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, {80, 40}, {120, 60}},
        {"corner anchor", {100, 50}, {0, 0}, 1, 1, 0, {100, 50}, {140, 70}},
        {"scaled", {0, 0}, {0, 0}, 2, 0.5f, 0, {0, 0}, {80, 10}},
        {"quarter turn clockwise", {0, 0}, {0, 0}, 1, 1, 90, {0, 0}, {20, -40}},
        {"negative scale mirrors", {0, 0}, {0, 0}, -1, 1, 0, {0, 0}, {-40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create("art/red.png");
        s->setPosition(c.position);
        s->setAnchorPoint(c.anchor);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        ASSERT_EQ(drawn(s).size(), 1u);
        const auto& v = recorder.draws[0].vertices;
        // The vertices keep their order under mirroring and rotation: v[0] is still the sprite's
        // own bottom-left, even when it no longer lies lowest or leftmost.
        expectCorner(v[0], c.bottomLeft.x, c.bottomLeft.y, "bottom-left");
        expectCorner(v[2], c.topRight.x, c.topRight.y, "top-right");
    }
}

TEST_F(SpriteTest, FlipsAndTextureRectChooseTheTextureCoordinates) {
    // Rectangles are in image points measured from the top-left. On the 40 by 20 image, {20, 0,
    // 20, 10} gives u from 20/40 to 1 and v from 0 to 10/20. A flip swaps the two u or the two v
    // values.
    struct Case {
        const char* name;
        bool flipX, flipY;
        Rect rect;
        UvRect expected;  // u at the left edge, v at the top edge, u right, v bottom
    } cases[] = {
        {"whole", false, false, {0, 0, 40, 20}, {0, 0, 1, 1}},
        {"flipped x", true, false, {0, 0, 40, 20}, {1, 0, 0, 1}},
        {"flipped y", false, true, {0, 0, 40, 20}, {0, 1, 1, 0}},
        {"both", true, true, {0, 0, 40, 20}, {1, 1, 0, 0}},
        {"right half, top row first", false, false, {20, 0, 20, 10}, {0.5f, 0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create("art/red.png");
        s->setTextureRect(c.rect);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setAnchorPoint(Vec2());
        // Choosing a rectangle also resizes the sprite to it.
        EXPECT_EQ(s->getContentSize(), c.rect.size);
        ASSERT_EQ(drawn(s).size(), 1u);
        const auto& v = recorder.draws[0].vertices;
        // v[0] bottom-left, v[2] top-right
        EXPECT_FLOAT_EQ(v[0].u, c.expected.left);
        EXPECT_FLOAT_EQ(v[0].v, c.expected.bottom);
        EXPECT_FLOAT_EQ(v[2].u, c.expected.right);
        EXPECT_FLOAT_EQ(v[2].v, c.expected.top);
        // Flipping changes only the texture coordinates; the quad stays where it was.
        expectCorner(v[2], c.rect.size.width, c.rect.size.height, "top-right");
    }
}

TEST_F(SpriteTest, TintAndCascadedOpacityBecomeTheVertexColour) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    Sprite* s = Sprite::create("art/red.png");
    s->setColor(Color3B(10, 20, 30));
    s->setOpacity(200);
    s->setBlendMode(BlendMode::Additive);
    parent->addChild(s);
    ASSERT_EQ(drawn(parent).size(), 1u);
    // The opacities multiply in whole numbers: 200 * 128 / 255 = 100, rounded down.
    EXPECT_EQ(recorder.draws[0].vertices[0].color, Color4B(10, 20, 30, 200 * 128 / 255));
    EXPECT_EQ(recorder.draws[0].blend, BlendMode::Additive);
}

TEST_F(SpriteTest, InvisibleSpriteDrawsNeitherItselfNorItsChildren) {
    Sprite* s = Sprite::create("art/red.png");
    s->addChild(Sprite::create("art/red.png"));
    s->setVisible(false);
    EXPECT_TRUE(drawn(s).empty());
}

TEST_F(SpriteTest, SetTextureSwapsTheImageAndAMissingFileEmptiesIt) {
    content.solid("art/wide.png", 64, 8, kRed);
    Sprite* s = Sprite::create("art/red.png");
    Texture2D* first = s->getTexture();
    s->setTexture("art/wide.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 8));
    EXPECT_NE(s->getTexture(), first);
    // A failed load must not leave the previous picture or its size behind.
    s->setTexture("art/missing.png");
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size());
}

TEST_F(SpriteTest, CacheDropsOnlyUnusedTexturesAndUsedOnesOutliveRemoveAll) {
    content.solid("art/other.png", 4, 4, kRed);
    TextureCache& cache = TextureCache::getInstance();
    // Held by the scene, so it outlives the step below, unlike the second sprite, which has no
    // parent.
    Sprite* kept = Sprite::create("art/red.png");
    scene->addChild(kept);
    Sprite::create("art/other.png");
    runner->step();  // the second sprite dies with the frame's pool
    cache.removeUnusedTextures();
    EXPECT_NE(cache.getTextureForKey("art/red.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("art/other.png"), nullptr);

    // Emptying the cache drops only its own references; the sprite still holds the texture and can
    // read it.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    ASSERT_NE(kept->getTexture(), nullptr);
    EXPECT_EQ(kept->getTexture()->getContentSize(), Size(40, 20));
    // Loading again makes a new texture.
    EXPECT_NE(Sprite::create("art/red.png")->getTexture(), kept->getTexture());
}

TEST_F(SpriteTest, AReplacedSceneLetsGoOfThePicturesOnlyItUsedWhileARendererDraws) {
    content.solid("art/menu.png", 4, 4, kRed);
    content.solid("art/level.png", 4, 4, kRed);
    TextureCache& cache = TextureCache::getInstance();
    Director* director = Director::getInstance();
    // Kept for the headless half of the loop and for restoring at the end.
    Renderer* headless = director->getRenderer();
    // Headless the pictures hold only their files: dropping them would only mean reading them again.
    for (bool drawing : {true, false}) {
        for (float fade : {0.0f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << (drawing ? "drawing" : "headless") << ", fade " << fade);
            director->setRenderer(drawing ? &recorder : headless);
            // The menu and the level share red.png, while menu.png belongs to the menu alone. Only
            // the latter may go when the level takes over.
            Scene* menu = Scene::create();
            menu->addChild(Sprite::create("art/menu.png"));
            menu->addChild(Sprite::create("art/red.png"));
            director->replaceScene(menu);
            // A frame has to pass for the menu to become the running scene before it is replaced.
            runner->step();
            Scene* level = Scene::create();
            level->addChild(Sprite::create("art/level.png"));
            Sprite* shared = Sprite::create("art/red.png");
            level->addChild(shared);
            director->replaceScene(level, fade);
            // Runs 0.1 s beyond the fade, so that the old scene has been let go even when the
            // change took 0.5 s.
            runner->stepSeconds(fade + 0.1);
            ASSERT_EQ(director->getRunningScene(), level);
            // Dropped when a renderer draws, kept when headless; the same must hold with and
            // without a fade.
            EXPECT_EQ(cache.getTextureForKey("art/menu.png") != nullptr, !drawing);
            EXPECT_NE(cache.getTextureForKey("art/level.png"), nullptr);
            // The very texture the level's sprite uses, so the shared picture was not dropped and
            // loaded a second time.
            EXPECT_EQ(cache.getTextureForKey("art/red.png"), shared->getTexture());
            // An empty scene releases the level, and the cleared cache makes the next combination
            // start without leftovers.
            director->replaceScene(Scene::create());
            runner->step();
            cache.removeAllTextures();
        }
    }
    // The recorder belongs to the fixture and dies with the test, so the director must not keep
    // pointing at it.
    director->setRenderer(headless);
}

TEST_F(SpriteTest, TexturesKeepPremultipliedPixelsForTheRenderer) {
    // Alpha 0x80 is 128, and premultiplying turns red into 255 * 128 / 255 = 128. The single pixel
    // takes four bytes, with red first and alpha last.
    content.solid("art/half.png", 1, 1, 0xff000080);
    Texture2D* t = TextureCache::getInstance().addImage("art/half.png");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getPixels().size(), 4u);
    EXPECT_EQ(t->getPixels()[0], 128);
    EXPECT_EQ(t->getPixels()[3], 128);
}

TEST_F(SpriteTest, WithoutARendererPixelsAreDecodedOnlyWhenAskedFor) {
    content.solid("art/half.png", 3, 2, 0xff000080);
    content.write("art/broken.png", "not an image");
    Renderer* renderer = Director::getInstance()->getRenderer();
    Director::getInstance()->setRenderer(nullptr);
    Texture2D* t = TextureCache::getInstance().addImage("art/half.png");
    Texture2D* broken = TextureCache::getInstance().addImage("art/broken.png");
    // Restored before the first assertion, so a fatal failure cannot leave the director without a
    // renderer.
    Director::getInstance()->setRenderer(renderer);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(broken, nullptr) << "a file that is no image is still refused";
    // The size is known although no pixels have been asked for yet.
    EXPECT_EQ(t->getContentSize(), Size(3, 2));
    EXPECT_EQ(Sprite::createWithTexture(t)->getContentSize(), Size(3, 2));
    // 3 * 2 pixels of four bytes each.
    ASSERT_EQ(t->getPixels().size(), 24u);
    EXPECT_EQ(t->getPixels()[0], 128) << "premultiplied like an image decoded at once";
    EXPECT_EQ(t->getPixels()[3], 128);
}

}  // namespace

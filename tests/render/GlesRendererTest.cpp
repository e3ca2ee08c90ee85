// Pixel checks of the GLES2 renderer, drawn off-screen through EGL (no X server needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Scene.h"
#include "support/GlTestContext.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// The design screen is 720 × 1280 points; the capture is a quarter of that in each direction, so
// a point (x, y) is the pixel (x / 4, (1280 − y) / 4) counted from the top row.
constexpr int kWide = 180, kHigh = 320;

// Channels are held as int so that expected values and differences stay plain signed numbers;
// alpha is left out because the checks look at the finished picture.
struct Rgb {
    int r, g, b;
};

// Maps a design point to its capture pixel by truncation, so one pixel stands for a block of 4 × 4
// points. For example (100, 1000) reads column 25, row (1280 − 1000) / 4 = 70. It does not check
// bounds: y = 0 would give row 320, one past the last, so y must be above 0 and x below 720. It
// fits a kWide × kHigh capture and no other size.
Rgb at(const Image& image, float x, float y) {
    const std::uint8_t* p = image.pixel(static_cast<int>(x / 4), static_cast<int>((1280 - y) / 4));
    return {p[0], p[1], p[2]};
}

// The default tolerance of 3 absorbs the rounding of 8-bit blending, for example 200 × 128 / 255 =
// 100.4 checked against 100. A failed channel does not stop the test, so the other channels and
// points are still reported, each under its own `where`.
void expectRgb(Rgb actual, Rgb expected, const char* where, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

// A texture made in memory (never packed), of one colour (RGBA).
Texture2D* solidTexture(std::uint32_t rgba) {
    Image image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // The highest byte is red and the lowest alpha, so 0x806040ff becomes 128, 96, 64,
            // 255. Tests that use such a texture over several cases retain it themselves, because
            // clearing the stage between cases drops the sprites that use it.
            p[0] = rgba >> 24, p[1] = (rgba >> 16) & 255, p[2] = (rgba >> 8) & 255, p[3] = rgba & 255;
        }
    return Texture2D::createWithImage(std::move(image));
}

// Each test gets a new object of this fixture, hence its own content folder, GL context and
// running scene. Tests add nodes to `scene`, call gl.frame() and read the returned image through
// at(). A test with several cases empties the scene between them rather than running another one.
class GlesRendererTest : public testing::Test {
protected:
    void SetUp() override {
        COOK_REQUIRE_GL(gl);
        scene = Scene::create();
        gl.runner().run(scene);
        content.solid("white.png", 64, 64, 0xffffffff);
        // Top half red, bottom half blue: shows which way up an image is drawn.
        content.image("updown.png", 64, 64, [](int, int y) { return y < 32 ? 0xff0000ffu : 0x0000ffffu; });
        // White within 28 texels of the centre, and outside it white with zero alpha. The clear
        // corners let a test tell the picture's square from its visible shape, and keeping them
        // white means filtering at the rim does not darken it.
        content.image("disc.png", 64, 64, [](int x, int y) {
            int dx = x - 32, dy = y - 32;
            return dx * dx + dy * dy < 28 * 28 ? 0xffffffffu : 0xffffff00u;
        });
    }
    // The scene owns the sprite once it is added, so the returned pointer is for further setup and
    // must not be used after removeAllChildren(). Sizes are in points: white.png at scale 4 covers
    // 256 points around (x, y).
    Sprite* sprite(const char* file, float x, float y, float scale = 1) {
        Sprite* s = Sprite::create(file);
        s->setPosition(x, y);
        s->setScale(scale);
        scene->addChild(s);
        return s;
    }

    // Members are destroyed in reverse order, so `gl` goes before `content` and the image files
    // outlive the context that may read them again.
    cooktest::TempContent content;
    cooktest::GlTestContext gl{kWide, kHigh};
    Scene* scene = nullptr;
};

TEST_F(GlesRendererTest, BlendModesCombineAsTheirFactorsSay) {
    scene->addChild(LayerColor::create(Color4B(100, 0, 0, 255)));
    Sprite* normal = sprite("white.png", 100, 1000, 2);
    // Opacity 128 is about half: blue is 200 × 128 / 255 ≈ 100 and the red beneath keeps 100 × 127
    // / 255 ≈ 50. The additive sprite leaves the red at 100 and adds its own 120 of green.
    normal->setColor(Color3B(0, 0, 200));
    normal->setOpacity(128);
    Sprite* additive = sprite("white.png", 400, 1000, 2);
    additive->setColor(Color3B(0, 120, 0));
    additive->setBlendMode(BlendMode::Additive);
    Image frame = gl.frame();
    expectRgb(at(frame, 100, 1000), {50, 0, 100}, "half-transparent blue over dark red");
    expectRgb(at(frame, 400, 1000), {100, 120, 0}, "green added to dark red");
    expectRgb(at(frame, 600, 300), {100, 0, 0}, "background");
}

TEST_F(GlesRendererTest, EraseBlendCutsHolesIntoARenderTarget) {
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    // The tutorial veil: black at 80 %, a hole where an opaque mask is drawn with the erase blend.
    RenderTexture* veil = RenderTexture::create(720, 1280);
    veil->setPosition(360, 640);
    scene->addChild(veil);
    // The clear fills the veil before the mask is drawn, and the later begin() must not clear
    // again or the black would be lost. White under black at 80 % leaves 255 × 0.2 = 51, the value
    // expected outside the hole.
    veil->clear(0, 0, 0, 0.8f);
    Sprite* mask = Sprite::create("white.png");
    mask->setAnchorPoint(Vec2());
    mask->setPosition(100, 100);
    // 64 texels stretched to 200 points with the anchor at the bottom left, so the hole spans 100
    // to 300 both ways and (200, 200) is its middle.
    mask->setScale(200.0f / 64);
    mask->setBlendMode(BlendMode::Erase);
    veil->begin();
    veil->visitNode(mask);
    veil->end();
    Image frame = gl.frame();
    expectRgb(at(frame, 200, 200), {255, 255, 255}, "inside the hole");
    expectRgb(at(frame, 500, 800), {51, 51, 51}, "under the veil");
}

TEST_F(GlesRendererTest, ANewCaptureKeepsTheTextureOfTheNextFrame) {
    // The same texture last in one frame and first in the next, the capture made anew in between.
    sprite("white.png", 360, 640, 4);
    expectRgb(at(gl.frame(), 360, 640), {255, 255, 255}, "before");
    // The doubled size differs from the current capture, and the second call goes back to the size
    // at() converts for. The sprite stays on the stage, so its texture is the last one drawn
    // before these calls and the first one needed after them.
    gl.renderer().beginCapture(kWide * 2, kHigh * 2);
    gl.renderer().beginCapture(kWide, kHigh);
    expectRgb(at(gl.frame(), 360, 640), {255, 255, 255}, "after the capture was made again");
}

TEST_F(GlesRendererTest, MakingARenderTargetKeepsTheTextureOfTheNextDraw) {
    // The last texture drawn into one target, then a new target made: the next draw of that same
    // texture must not show the new target instead.
    Sprite* art = Sprite::create("white.png");
    art->setPosition(360, 640);
    art->setScale(4);
    RenderTexture* first = RenderTexture::create(720, 1280);
    // Neither target is added to the scene, so the test holds its own reference to each until the
    // final release().
    first->retain();
    first->beginWithClear(0, 0, 0, 0);
    first->visitNode(art);
    first->end();
    RenderTexture* second = RenderTexture::create(720, 1280);
    second->retain();
    // Nothing is drawn into the second target, so no other texture is used between the last draw
    // into the first target and the sprite below.
    second->beginWithClear(0, 0, 0, 0);
    second->end();
    sprite("white.png", 360, 640, 4);
    expectRgb(at(gl.frame(), 360, 640), {255, 255, 255}, "the sprite drawn after the second target was made");
    first->release();
    second->release();
}

TEST_F(GlesRendererTest, RenderTargetSpriteIsUprightAndItsBareTextureUpsideDown) {
    RenderTexture* rt = RenderTexture::create(720, 1280);
    rt->retain();  // taken off the stage between cases
    Sprite* art = Sprite::create("updown.png");
    art->setPosition(360, 640);
    art->setScale(4);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(art);
    rt->end();

    struct Case {
        const char* name;
        bool ownSprite;
        float rotation;
        bool flipX;
        bool upright;
    } cases[] = {
        {"the target's own sprite", true, 0, false, true},
        {"a sprite of its texture", false, 0, false, false},
        {"turned 180 degrees and flipped horizontally", false, 180, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Node* shown = rt;
        if (!c.ownSprite) {
            Sprite* s = Sprite::createWithTexture(rt->getTexture());
            // A half turn reverses both axes and the horizontal mirror puts x back, which leaves a
            // vertical flip. That is why this case comes out upright although the bare texture
            // does not.
            s->setRotation(c.rotation);
            s->setFlippedX(c.flipX);
            shown = s;
        }
        shown->setPosition(360, 640);
        scene->addChild(shown);
        Image frame = gl.frame();
        Rgb red{255, 0, 0}, blue{0, 0, 255};
        // The picture is 64 × 4 = 256 points high, from y = 512 to 768, so 700 falls in its upper
        // half and 580 in its lower half, both well away from the colour change at 640.
        expectRgb(at(frame, 360, 700), c.upright ? red : blue, "above the middle");
        expectRgb(at(frame, 360, 580), c.upright ? blue : red, "below the middle");
    }
    rt->release();
}

TEST_F(GlesRendererTest, ClippingShowsContentInsideOrOutsideTheStencilAboveItsAlphaThreshold) {
    struct Case {
        const char* name;
        bool inverted;
        float threshold;
        bool centre, cornerOfTheDiscsSquare, farAway;
    } cases[] = {
        {"inside, whole stencil area", false, 1, true, true, false},
        {"inside, alpha above 0", false, 0, true, false, false},
        {"inverted, alpha above 0", true, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Sprite* disc = Sprite::create("disc.png");
        disc->setPosition(360, 640);
        disc->setScale(4);
        ClippingNode* clip = ClippingNode::create(disc);
        clip->setInverted(c.inverted);
        // At threshold 1 the stencil's whole quad counts, clear texels included; at 0 a texel must
        // have some alpha to count. The corner check is what tells the two apart.
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
        scene->addChild(clip);
        Image frame = gl.frame();
        Rgb green{0, 255, 0}, black{0, 0, 0};
        expectRgb(at(frame, 360, 640), c.centre ? green : black, "centre");
        // (240, 760) lies inside the disc picture's square, which spans 232 to 488 by 512 to 768.
        // It falls on about texel (2, 2), 30 texels from the centre on both axes and so outside
        // the radius of 28.
        expectRgb(at(frame, 360 - 120, 640 + 120), c.cornerOfTheDiscsSquare ? green : black, "corner");
        expectRgb(at(frame, 50, 50), c.farAway ? green : black, "far away");
    }
}

TEST_F(GlesRendererTest, NestedClipsIntersect) {
    Sprite* left = Sprite::create("white.png");
    left->setAnchorPoint(Vec2());
    left->setScale(400.0f / 64, 1280.0f / 64);  // x < 400
    Sprite* low = Sprite::create("white.png");
    low->setAnchorPoint(Vec2());
    low->setScale(720.0f / 64, 600.0f / 64);  // y < 600
    ClippingNode* outer = ClippingNode::create(left);
    ClippingNode* inner = ClippingNode::create(low);
    inner->addChild(LayerColor::create(Color4B(255, 255, 0, 255)));
    outer->addChild(inner);
    scene->addChild(outer);
    // Added last but with z order −1, so it is drawn behind the clips. It also lies outside both
    // of them, so its blue shows wherever either clip cuts the yellow away.
    scene->addChild(LayerColor::create(Color4B(0, 0, 80, 255)), -1);
    Image frame = gl.frame();
    expectRgb(at(frame, 200, 300), {255, 255, 0}, "in both");
    expectRgb(at(frame, 600, 300), {0, 0, 80}, "right of the outer clip");
    expectRgb(at(frame, 200, 900), {0, 0, 80}, "above the inner clip");
}

TEST_F(GlesRendererTest, BatchesBreakOnlyWhereTheTextureOrTheBlendChanges) {
    // Images from files share an atlas page: two of them turn by turn are still one draw.
    for (int i = 0; i < 200; ++i)
        sprite(i % 2 ? "white.png" : "disc.png", static_cast<float>(i * 3), 500)->setRotation(i * 7.0f);
    // 200 sprites at differing positions and angles make one draw call, since rotation and
    // position do not break a batch; both images were packed into the same page.
    gl.frame();
    EXPECT_EQ(gl.renderer().drawCallsLastFrame(), 1u);

    // Textures of their own (made by code) break the batch at every change, as blend modes do.
    Texture2D* own[2] = {solidTexture(0x806040ffu), solidTexture(0x406080ffu)};
    // The textures must survive removeAllChildren() between the cases, so the test keeps a
    // reference to both and gives them back at the end.
    for (Texture2D* t : own) t->retain();
    struct Case {
        const char* name;
        bool ownTextures, alternateBlend;
        unsigned textureBreaks, blendBreaks;
    } cases[] = {
        {"textures of their own", true, false, 9, 0},
        {"one page, blend modes turn by turn", false, true, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        for (int i = 0; i < 10; ++i) {
            Sprite* s = c.ownTextures ? Sprite::createWithTexture(own[i % 2]) : Sprite::create("white.png");
            // The cases vary one thing at a time, so a break can be charged to one cause. Ten
            // sprites that alternate have nine changes between them, hence nine breaks and 9 + 1 =
            // 10 draw calls.
            if (c.alternateBlend && i % 2) s->setBlendMode(BlendMode::Additive);
            s->setPosition(100, 100);
            scene->addChild(s);
        }
        gl.frame();
        const RenderStats& stats = gl.renderer().statsLastFrame();
        EXPECT_EQ(stats.drawCalls, 10u);
        EXPECT_EQ(stats.textureBreaks, c.textureBreaks);
        EXPECT_EQ(stats.blendBreaks, c.blendBreaks);
    }
    for (Texture2D* t : own) t->release();
}

// Green images on both sides of a red one, all in one page and the red touching the page's top
// edge: however the red one is scaled or turned, no green reaches the screen.
TEST_F(GlesRendererTest, AtlasImagesDrawnScaledAndTurnedShowNoNeighboursPixels) {
    content.solid("green-left.png", 40, 40, 0x00ff00ffu);
    content.solid("red.png", 40, 40, 0xff0000ffu);
    content.solid("green-right.png", 40, 40, 0x00ff00ffu);
    // The images are loaded in this order so that they are packed side by side with the red one in
    // the middle. The assertions below confirm that layout, because without neighbours on both
    // sides the test would prove nothing.
    Texture2D* left = Sprite::create("green-left.png")->getTexture();
    Texture2D* red = Sprite::create("red.png")->getTexture();
    Texture2D* right = Sprite::create("green-right.png")->getTexture();
    ASSERT_NE(red->getPage(), nullptr);
    ASSERT_EQ(red->getPage(), left->getPage());
    ASSERT_EQ(red->getPage(), right->getPage());
    ASSERT_LT(left->getPageRect().x, red->getPageRect().x);
    ASSERT_LT(red->getPageRect().x, right->getPageRect().x);
    ASSERT_EQ(red->getPageRect().y, TextureAtlas::kBorder) << "at the page's top edge";

    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    Sprite* shown = sprite("red.png", 360, 640);
    struct Case {
        const char* name;
        float scale, rotation;
    } cases[] = {{"enlarged", 9, 0},
                 {"enlarged and turned", 9, 33},
                 {"shrunk and turned", 0.7f, 45},
                 {"stretched across", 14, 90.5f},
                 {"shrunk a lot", 0.2f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown->setScale(c.scale);
        shown->setRotation(c.rotation);
        const Image frame = gl.frame();
        // The background is pure blue and the shown image pure red, so any green in the frame can
        // come only from a neighbour in the page. Counting red pixels guards against passing on an
        // empty picture: at scale 0.2 the image is 8 points wide, just 2 pixels.
        int greenest = 0, reds = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                greenest = std::max<int>(greenest, frame.pixel(x, y)[1]);
                reds += frame.pixel(x, y)[0] > 128;
            }
        EXPECT_GT(reds, 0) << "the red image shows";
        EXPECT_LE(greenest, 1) << "a neighbour's colour bled in";
    }
}

// A page drawn once lets its pixels go (GL holds them); images packed into it later go up on
// their own, one too tall for its rows goes to another page, and after a lost context every page
// is made again from its images' files.
TEST_F(GlesRendererTest, ImagesPackedAfterTheirPageWasDrawnAndAfterALostContextShow) {
    // The sizes choose the route each image takes: 20 × 20 fits the page already in use, 400 is
    // too high for the rows left there, and 1100 is too wide for any page and gets a texture of
    // its own.
    content.solid("late-red.png", 20, 20, 0xff0000ffu);
    content.solid("late-green.png", 400, 400, 0x00ff00ffu);
    content.solid("wide-blue.png", 1100, 40, 0x0000ffffu);
    sprite("white.png", 100, 100);
    sprite("wide-blue.png", 360, 1200);
    gl.frame();
    // Creating another sprite of the same file is a way to reach the texture already in use; these
    // extra sprites are not added to the scene.
    Texture2D* page = Sprite::create("white.png")->getTexture()->getPage();
    EXPECT_TRUE(page->hasReleasedPixels());
    EXPECT_TRUE(Sprite::create("wide-blue.png")->getTexture()->hasReleasedPixels());

    // This must come after the first gl.frame(), when the page has already let its pixels go, so
    // the new image has to reach a texture that exists only in GL.
    sprite("late-red.png", 300, 300, 4);
    EXPECT_EQ(Sprite::create("late-red.png")->getTexture()->getPage(), page);
    expectRgb(at(gl.frame(), 300, 300), {255, 0, 0}, "the image packed later");
    sprite("late-green.png", 500, 800);
    EXPECT_NE(Sprite::create("late-green.png")->getTexture()->getPage(), page);
    Image frame = gl.frame();
    expectRgb(at(frame, 500, 800), {0, 255, 0}, "the image too tall for the page's rows");
    expectRgb(at(frame, 300, 300), {255, 0, 0}, "the image packed later, still");

    // The pixels in memory are gone by now, so the pages can be filled again only from the image
    // files, which `content` still holds. The four checks cover an early and a late image of one
    // page, an image of another page and an unpacked one.
    gl.renderer().contextRecreated();
    frame = gl.frame();
    expectRgb(at(frame, 100, 100), {255, 255, 255}, "an image packed first, after the lost context");
    expectRgb(at(frame, 300, 300), {255, 0, 0}, "an image packed later, after the lost context");
    expectRgb(at(frame, 500, 800), {0, 255, 0}, "an image of another page, after the lost context");
    expectRgb(at(frame, 360, 1200), {0, 0, 255}, "an image too wide for a page, after the lost context");
}

TEST_F(GlesRendererTest, AnImageFromAFileNotDrawnForAWhileGoesAndComesBackWhenDrawnAgain) {
    content.solid("wide-blue.png", 1100, 40, 0x0000ffffu);
    constexpr unsigned long long kWideBytes = 1100ull * 40 * 4;
    Sprite* wide = sprite("wide-blue.png", 360, 1200);
    Sprite* packed = sprite("white.png", 100, 100);
    RenderTexture* target = RenderTexture::create(64, 64);
    target->setPosition(600, 100);
    scene->addChild(target);
    expectRgb(at(gl.frame(), 360, 1200), {0, 0, 255}, "first drawn");
    // The total is taken while all three are drawn, 1100 × 40 × 4 = 176000 bytes of it the wide
    // image. The assertion also keeps the unsigned subtraction below from wrapping round.
    const unsigned long long held = gl.renderer().statsLastFrame().textureBytes;
    ASSERT_GE(held, kWideBytes);

    // Hidden long enough: only the image its file can make again goes; the atlas page (which
    // would read every file again) and the target (whose content exists only in GL) stay.
    wide->setVisible(false);
    packed->setVisible(false);
    target->setVisible(false);
    // The frames must really be drawn, as the time an image goes unused is counted while frames
    // pass. The exact comparison afterwards fails both if the wide image stays and if anything
    // else goes with it.
    for (int frame = 0; frame < 240; ++frame) gl.frame();
    EXPECT_EQ(gl.renderer().statsLastFrame().textureBytes, held - kWideBytes);

    // The target stays hidden, so the total can return to `held` only if its texture was kept all
    // along.
    wide->setVisible(true);
    packed->setVisible(true);
    const Image frame = gl.frame();
    expectRgb(at(frame, 360, 1200), {0, 0, 255}, "drawn again");
    expectRgb(at(frame, 100, 100), {255, 255, 255}, "the page's image");
    EXPECT_EQ(gl.renderer().statsLastFrame().textureBytes, held);
}

TEST_F(GlesRendererTest, AnOpaquePictureCoveringItsTargetDropsWhatIsUnderIt) {
    content.solid("opaque.png", 64, 64, 0x20c040ffu);
    struct Case {
        const char* name;
        // A function rather than a node, because emptying the scene drops the previous case's
        // nodes; each cover is built when its turn comes.
        std::function<Node*()> cover;
        bool covers;
        Rgb colour;
    } cases[] = {
        {"an opaque colour layer",
         [] { return LayerColor::create(Color4B(200, 30, 30, 255)); },
         true,
         {200, 30, 30}},
        {"an opaque image stretched over the screen",
         [] {
             Sprite* s = Sprite::create("opaque.png");
             s->setAnchorPoint(Vec2());
             s->setScale(720.0f / 64, 1280.0f / 64);
             return s;
         },
         true,
         {32, 192, 64}},
        {"a colour layer not quite opaque",
         [] { return LayerColor::create(Color4B(200, 30, 30, 254)); },
         false,
         {199, 30, 30}},
        {"an image with transparent corners",
         [] {
             Sprite* s = Sprite::create("disc.png");
             s->setAnchorPoint(Vec2());
             s->setScale(720.0f / 64, 1280.0f / 64);
             return s;
         },
         false,
         {255, 255, 255}},
        {"an opaque layer turned a little",
         [] {
             // At 2000 × 2000 points it still fills the whole screen when turned by 3 degrees, so
             // the colour is the same as for the plain layer. What the case pins down is that a
             // turned quad is not taken as a cover, and the draws beneath it remain.
             LayerColor* layer = LayerColor::create(Color4B(200, 30, 30, 255), 2000, 2000);
             layer->setIgnoreAnchorPointForPosition(false);
             layer->setAnchorPoint(Vec2(0.5f, 0.5f));
             layer->setPosition(360, 640);
             layer->setRotation(3);
             return static_cast<Node*>(layer);
         },
         false,
         {200, 30, 30}},
    };
    Texture2D* own[2] = {solidTexture(0x806040ffu), solidTexture(0x406080ffu)};
    for (Texture2D* t : own) t->retain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // The two textures alternate so that the six sprites cannot be batched: they cost six draw
        // calls, and the cover makes seven. A dropped underlay therefore shows clearly as a count
        // of one.
        for (int i = 0; i < 6; ++i) {
            Sprite* under = Sprite::createWithTexture(own[i % 2]);
            under->setPosition(100, 100);
            scene->addChild(under);
        }
        scene->addChild(c.cover());
        const Image frame = gl.frame();
        expectRgb(at(frame, 360, 640), c.colour, "the middle of the screen");
        if (c.covers)
            EXPECT_EQ(gl.renderer().drawCallsLastFrame(), 1u) << "only the cover is drawn";
        else
            EXPECT_GE(gl.renderer().drawCallsLastFrame(), 7u) << "what is under it is drawn too";
    }
    for (Texture2D* t : own) t->release();
}

// A quad that changes nothing in any blend mode (all its corners clear, or a fully clear picture)
// is not drawn; marking a stencil that takes whole quads, it still counts.
TEST_F(GlesRendererTest, ClearQuadsAreNotDrawnButStillMarkAStencil) {
    content.solid("clear.png", 16, 16, 0xffffff00u);
    scene->addChild(LayerColor::create(Color4B(0, 0, 90, 255)));
    // Three ways to be clear: opacity 0 on an opaque picture, a picture whose every texel has zero
    // alpha, and a layer with alpha 0. With all of them skipped, the background's single quad
    // leaves one draw call and 4 vertices.
    sprite("white.png", 360, 640, 4)->setOpacity(0);
    sprite("clear.png", 360, 640, 4)->setBlendMode(BlendMode::Additive);
    LayerColor* hidden = LayerColor::create(Color4B(255, 0, 0, 0));
    scene->addChild(hidden);
    gl.frame();
    EXPECT_EQ(gl.renderer().statsLastFrame().drawCalls, 1u) << "only the background";
    EXPECT_EQ(gl.renderer().statsLastFrame().vertices, 4u);

    Sprite* mark = Sprite::create("white.png");
    mark->setOpacity(0);
    mark->setPosition(200, 300);
    mark->setScale(2);  // 128 points around (200, 300)
    ClippingNode* clip = ClippingNode::create(mark);
    // Threshold 1 makes the stencil take the whole quad whatever its alpha, so this mark with
    // opacity 0 must still be drawn into the stencil or the green layer would vanish.
    clip->setAlphaThreshold(1);
    clip->addChild(LayerColor::create(Color4B(0, 200, 0, 255)));
    scene->addChild(clip);
    const Image frame = gl.frame();
    expectRgb(at(frame, 200, 300), {0, 200, 0}, "inside the clear mark");
    expectRgb(at(frame, 500, 900), {0, 0, 90}, "outside it");
}

// Pictures drawn texel for pixel (the full-screen ones) are read texel by texel, as filtering would
// read them; shifted by half a pixel, scaled or turned they are filtered.
TEST(GlesRendererTexels, PicturesDrawnTexelForPixelShowTheirTexelsAndOthersAreFiltered) {
    cooktest::TempContent content;
    // Filtering can be judged only when one texel may fall on exactly one pixel, so this test
    // makes its own full-size context instead of using the fixture's quarter-size one, and reads
    // pixels directly rather than through at().
    cooktest::GlTestContext gl(720, 1280);  // a pixel a point
    COOK_REQUIRE_GL(gl);
    content.image("checks.png", 64, 64, [](int x, int y) { return (x + y) % 2 ? 0xffffffffu : 0x000000ffu; });
    Scene* scene = Scene::create();
    gl.runner().run(scene);
    Sprite* checks = Sprite::create("checks.png");
    checks->setAnchorPoint(Vec2());
    scene->addChild(checks);
    struct Case {
        const char* name;
        Vec2 position;
        float scale, rotation;
        bool flipped, sharp;
    } cases[] = {
        {"on whole pixels", {100, 200}, 1, 0, false, true},
        {"on whole pixels, mirrored", {100, 200}, 1, 0, true, true},
        {"half a pixel off", {100.5f, 200}, 1, 0, false, false},
        {"scaled", {100, 200}, 1.5f, 0, false, false},
        {"turned a little", {100, 200}, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checks->setPosition(c.position);
        checks->setScale(c.scale);
        checks->setRotation(c.rotation);
        checks->setFlippedX(c.flipped);
        const Image frame = gl.frame();
        int pure = 0, mixed = 0;
        // The picture fills columns 100 to 163 and rows 1016 to 1079 when unscaled. The 40 × 40
        // sample stays at least 10 pixels inside it, so a small shift or turn brings no edge or
        // background into the count.
        for (int y = 1280 - 200 - 50; y < 1280 - 200 - 10; ++y)
            for (int x = 110; x < 150; ++x) {
                // The texels are pure black or white, so a value from 8 to 247 can come only from
                // blending neighbours; half a pixel off gives about 128.
                const int grey = frame.pixel(x, y)[0];
                (grey < 8 || grey > 247 ? pure : mixed) += 1;
            }
        if (c.sharp) {
            EXPECT_EQ(mixed, 0) << "every pixel is one texel";
            // The pixel at the picture's top-left corner shows texel (0, 0), black, or mirrored (63, 0).
            EXPECT_EQ(frame.pixel(100, 1280 - 200 - 64)[0], c.flipped ? 255 : 0);
        } else {
            // The limit is low against the 1600 pixels sampled, since in a scaled or turned
            // picture some pixels still land near a texel's centre and stay pure.
            EXPECT_GT(mixed, 100) << "neighbouring texels are blended";
        }
    }
}

// A large picture whose whole rectangle opaque pictures drawn after it cover is not drawn.
TEST_F(GlesRendererTest, ALargePictureUnderOpaquePicturesDrawnLaterIsNotDrawn) {
    content.solid("backdrop.png", 64, 64, 0x3050d0ffu);
    struct Case {
        const char* name;
        float gap;             // points left uncovered between the two halves
        std::uint8_t opacity;  // of the halves
        bool clipped;          // the halves drawn inside a clip
        bool hidden;
    } cases[] = {
        {"two opaque halves", 0, 255, false, true},
        {"a gap between them", 8, 255, false, false},
        {"halves not quite opaque", 0, 254, false, false},
        {"halves inside a clip", 0, 255, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Sprite* backdrop = sprite("backdrop.png", 360, 640);
        backdrop->setScale(720.0f / 64, 1280.0f / 64);
        Node* holder = scene;
        if (c.clipped) {
            // This stencil covers the whole screen, so the halves hide the backdrop from view just
            // as in the first case. It must still be drawn, because quads inside a clip do not
            // count as covers.
            Sprite* all = Sprite::create("white.png");
            all->setAnchorPoint(Vec2());
            all->setScale(720.0f / 64, 1280.0f / 64);
            ClippingNode* clip = ClippingNode::create(all);
            scene->addChild(clip);
            holder = clip;
        }
        LayerColor* low = LayerColor::create(Color4B(200, 0, 0, c.opacity), 720, 640);
        // The upper half loses the gap from its height and starts that much higher, so it still
        // ends at 1280. With a gap of 8 the strip from 640 to 648 is bare, and the check at y =
        // 642 reads row 159, wholly inside it.
        LayerColor* high = LayerColor::create(Color4B(0, 200, 0, c.opacity), 720, 640 - c.gap);
        high->setPosition(0, 640 + c.gap);
        holder->addChild(low);
        holder->addChild(high);
        const Image frame = gl.frame();
        // The colours of the halves would look right even if the backdrop were drawn under them,
        // so this counter is what shows whether it was skipped.
        EXPECT_EQ(gl.renderer().statsLastFrame().occludedQuads, c.hidden ? 1u : 0u);
        expectRgb(at(frame, 360, 300), {c.opacity == 255 ? 200 : 199, 0, 0}, "the low half");
        if (c.gap > 0) expectRgb(at(frame, 360, 642), {48, 80, 208}, "the gap shows the picture");
    }
}

// A clip is where a cover stops: an opaque layer inside a clip drops nothing drawn before it.
TEST_F(GlesRendererTest, AnOpaqueLayerInsideAClipDropsNothing) {
    scene->addChild(LayerColor::create(Color4B(0, 0, 90, 255)));
    Sprite* left = Sprite::create("white.png");
    left->setAnchorPoint(Vec2());
    left->setScale(360.0f / 64, 1280.0f / 64);  // x < 360
    ClippingNode* clip = ClippingNode::create(left);
    // The layer's own rectangle is the full screen, but the clip lets just its left half through.
    // Taken as a cover, it would drop the blue background, and the check at x = 600 would no
    // longer find blue.
    clip->addChild(LayerColor::create(Color4B(0, 200, 0, 255)));
    scene->addChild(clip);
    const Image frame = gl.frame();
    expectRgb(at(frame, 100, 200), {0, 200, 0}, "inside the clip");
    expectRgb(at(frame, 600, 200), {0, 0, 90}, "outside the clip");
}

}  // namespace

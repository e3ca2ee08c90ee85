// Packing images into atlas pages, and the texture cache's use of it, without any GL.
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/RecordingRenderer.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// An image whose pixel (x, y) has the colour `paint` gives (RGBA).
template <typename Paint>
Image painted(int width, int height, Paint paint) {
    // The packed colour reads red first, from the top byte down to alpha, so 0x405060ff is stored
    // as the bytes 40, 50, 60, ff.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = paint(x, y);
            std::uint8_t* p = image.pixel(x, y);
            p[0] = c >> 24, p[1] = (c >> 16) & 255, p[2] = (c >> 8) & 255, p[3] = c & 255;
        }
    return image;
}

// Reads one pixel of a page back as the same packed RGBA value that painted() takes. Rows follow
// each other without padding, four bytes to a pixel, so on a page 256 wide the pixel (3, 2) starts
// at byte (2 * 256 + 3) * 4 = 2060. The caller keeps x and y inside the page, as nothing here
// checks them.
std::uint32_t pageColour(const Texture2D& page, int x, int y) {
    const std::uint8_t* p =
        page.getPixels().data() + (static_cast<std::size_t>(y) * page.getPixelsWide() + x) * 4;
    // Red is widened to unsigned before the shift because a byte of 0x80 or more moved up 24 bits
    // doesn't fit a signed int.
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Regions and pages are autoreleased: the runner's frames let them go.
class TextureAtlasTest : public testing::Test {
protected:
    headless::HeadlessRunner runner;
};

TEST_F(TextureAtlasTest, SurroundsEveryImageWithCopiesOfItsEdgePixels) {
    TextureAtlas atlas(256);
    // A different colour on each edge, and the corners of their own.
    auto paint = [](int x, int y) -> std::uint32_t {
        // The two corners come before the edges, since (0, 0) would also match x == 0 and (9, 5)
        // would also match x == 9.
        if (x == 0 && y == 0) return 0x102030ff;
        if (x == 9 && y == 5) return 0x405060ff;
        if (x == 0) return 0xff0000ff;
        if (x == 9) return 0x00ff00ff;
        if (y == 0) return 0x0000ffff;
        if (y == 5) return 0xffff00ff;
        return 0x808080ff;
    };
    Texture2D* first = atlas.add(painted(10, 6, paint));
    Texture2D* second = atlas.add(painted(10, 6, [](int, int) { return 0xffffffffu; }));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->getPage(), second->getPage()) << "small images share a page";
    EXPECT_EQ(first->getContentSize(), Size(10, 6));
    const Texture2D& page = *first->getPage();
    const PixelRect r = first->getPageRect();
    // Steps outward from the image one pixel at a time. Column r.x + 9 is the last one of the
    // image, so b = 1 reads the first pixel beyond it. Row 2 and column 4 are away from the
    // corners, so they meet the plain edge colours.
    for (int b = 1; b <= TextureAtlas::kBorder; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(pageColour(page, r.x - b, r.y + 2), 0xff0000ffu) << "left";
        EXPECT_EQ(pageColour(page, r.x + 9 + b, r.y + 2), 0x00ff00ffu) << "right";
        EXPECT_EQ(pageColour(page, r.x + 4, r.y - b), 0x0000ffffu) << "top";
        EXPECT_EQ(pageColour(page, r.x + 4, r.y + 5 + b), 0xffff00ffu) << "bottom";
        EXPECT_EQ(pageColour(page, r.x - b, r.y - b), 0x102030ffu) << "top-left corner";
        EXPECT_EQ(pageColour(page, r.x + 9 + b, r.y + 5 + b), 0x405060ffu) << "bottom-right corner";
    }
    const PixelRect s = second->getPageRect();
    // Being clear on one axis is enough, in either direction. The gap must hold two borders, one
    // for each image, or the copied edge pixels of one would lie in the border of the other.
    const bool apart = s.x >= r.x + r.width + 2 * TextureAtlas::kBorder ||
                       s.y >= r.y + r.height + 2 * TextureAtlas::kBorder ||
                       r.x >= s.x + s.width + 2 * TextureAtlas::kBorder ||
                       r.y >= s.y + s.height + 2 * TextureAtlas::kBorder;
    EXPECT_TRUE(apart) << "each image keeps its border to itself";
}

TEST_F(TextureAtlasTest, PremultipliesAndKnowsOpaqueImages) {
    TextureAtlas atlas(256);
    // Full red at alpha 0x80 is scaled by 128 / 255, so 255 becomes 128 and the page holds
    // 0x80000080. The alpha itself stays as it was.
    Texture2D* half = atlas.add(painted(4, 4, [](int, int) { return 0xff000080u; }));
    Texture2D* solid = atlas.add(painted(4, 4, [](int, int) { return 0x00ff00ffu; }));
    ASSERT_NE(half, nullptr);
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(half->isOpaque());
    EXPECT_TRUE(solid->isOpaque());
    EXPECT_EQ(pageColour(*half->getPage(), half->getPageRect().x, half->getPageRect().y), 0x80000080u);
}

TEST_F(TextureAtlasTest, GrowsItsPagesWithWhatTheyHoldAndOpensNewOnesWhenFull) {
    TextureAtlas atlas(1024);
    auto white = [](int, int) { return 0xffffffffu; };
    // Half of the 1024 page is 512, so 513 is the first width to be turned down.
    EXPECT_EQ(atlas.add(painted(513, 10, white)), nullptr)
        << "more than half a page wide is a texture of its own";
    Texture2D* first = atlas.add(painted(200, 200, white));
    ASSERT_NE(first, nullptr);
    Texture2D* page = first->getPage();
    EXPECT_EQ(page->getPixelsHigh(), 2 * TextureAtlas::kGrowStep) << "a page holds pixels for what it holds";
    std::vector<Texture2D*> regions{first};
    // Adds equal images until one no longer fits the first page. The limit of 100 ends the test if
    // a second page never opens.
    while (atlas.getPageCount() < 2) {
        Texture2D* region = atlas.add(painted(200, 200, white));
        ASSERT_NE(region, nullptr);
        regions.push_back(region);
        ASSERT_LT(regions.size(), 100u);
    }
    EXPECT_EQ(page->getPixelsHigh(), 1024) << "the first page grew to its full height before another opened";
    EXPECT_GE(regions.size(), 16u) << "it holds what fits (four rows of four)";
    // Pages grow after regions have been placed on them, so the rectangles are compared with the
    // final page sizes, on both pages.
    for (Texture2D* region : regions) {
        const PixelRect r = region->getPageRect();
        EXPECT_LE(r.y + r.height, region->getPage()->getPixelsHigh());
        EXPECT_LE(r.x + r.width, region->getPage()->getPixelsWide());
    }
}

TEST_F(TextureAtlasTest, PagesLiveWhileTheirRegionsAreUsed) {
    TextureAtlas atlas(256);
    Texture2D* region = atlas.add(painted(8, 8, [](int, int) { return 0xffffffffu; }));
    // Without this reference the step below would let the autoreleased region go, and its page
    // with it.
    region->retain();
    Texture2D* page = region->getPage();
    runner.step();  // the autoreleased region and page settle
    atlas.closePages();
    EXPECT_EQ(atlas.getPageCount(), 0u);
    // Closing the pages dropped the atlas's hold on this one, so the single reference left is the
    // region's. The test itself holds none, and the page pointer is good only as long as the
    // region is.
    EXPECT_EQ(page->getReferenceCount(), 1u) << "the region keeps its page";
    EXPECT_EQ(atlas.add(painted(8, 8, [](int, int) { return 0xffffffffu; }))->getPage() == page, false)
        << "a closed page takes no new images";
    // Released only after the comparison above: while the old page is alive, a new page can't be
    // given the same address and be mistaken for it.
    region->release();
}

// The cache packs what a drawing renderer will draw, and nothing while headless.
class CachePacking : public testing::Test {
protected:
    // Two images small enough to share a page and one too wide for it. The files are written
    // before a test body asks the cache for them.
    void SetUp() override {
        content.solid("art/small.png", 16, 16, 0xff0000ffu);
        content.solid("art/other.png", 16, 16, 0x00ff00ffu);
        content.solid("art/large.png", 1100, 8, 0x0000ffffu);
    }
    // Members are destroyed in reverse order, so the files outlast the runner.
    cooktest::TempContent content;
    headless::HeadlessRunner runner;
};

TEST_F(CachePacking, PacksSmallImagesForADrawingRendererOnly) {
    cooktest::RecordingRenderer drawing;
    struct Case {
        const char* name;
        Renderer* renderer;
        bool packing;
        bool packed;
    } cases[] = {
        {"a drawing renderer", &drawing, true, true},
        {"packing turned off", &drawing, false, false},
        {"headless", &runner.renderer(), true, false},
        {"no renderer", nullptr, true, false},
    };
    // The cache is made anew for each case, so a texture loaded under the settings of the case
    // before can't answer for this one. Packing and renderer are both set before the first image
    // is added, as they decide what addImage does with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache::destroyInstance();
        TextureCache& cache = TextureCache::getInstance();
        cache.setPacking(c.packing);
        Director::getInstance()->setRenderer(c.renderer);
        Texture2D* small = cache.addImage("art/small.png");
        Texture2D* other = cache.addImage("art/other.png");
        Texture2D* large = cache.addImage("art/large.png");
        ASSERT_NE(small, nullptr);
        ASSERT_NE(large, nullptr);
        EXPECT_EQ(small->getPage() != nullptr, c.packed);
        // The null check matters here: unpacked textures both have a null page, and comparing the
        // pages alone would call them shared.
        EXPECT_EQ(small->getPage() != nullptr && small->getPage() == other->getPage(), c.packed);
        EXPECT_EQ(large->getPage(), nullptr) << "larger than half a page";
        EXPECT_EQ(large->getContentSize(), Size(1100, 8));
        EXPECT_EQ(small->getContentSize(), Size(16, 16));
    }
    // The director must not be left pointing at the local renderer, which is gone when the test
    // returns.
    Director::getInstance()->setRenderer(&runner.renderer());
    TextureCache::destroyInstance();
}

TEST_F(CachePacking, ImagesTooLargeForAPageAreDecodedWhenDrawnAndMayLetTheirPixelsGo) {
    cooktest::RecordingRenderer drawing;
    Director::getInstance()->setRenderer(&drawing);
    Texture2D* large = TextureCache::getInstance().addImage("art/large.png");
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(large->hasImage());
    // 1100 x 8 pixels of four bytes are 35200 bytes. The same size is expected again after the
    // release below.
    ASSERT_EQ(large->getPixels().size(), 1100u * 8 * 4);
    EXPECT_TRUE(large->isOpaque());
    large->releaseDecodedPixels();
    EXPECT_TRUE(large->hasImage()) << "its file can be decoded again";
    // Asking for the pixels again has to bring them all back from the file, which is why the
    // temporary content must still be there.
    EXPECT_EQ(large->getPixels().size(), 1100u * 8 * 4);
    Director::getInstance()->setRenderer(&runner.renderer());
    TextureCache::destroyInstance();
}

}  // namespace

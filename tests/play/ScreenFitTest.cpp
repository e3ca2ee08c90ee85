// What the player sees of a shipped level on the design screen and on a taller and a wider window:
// the board's frame whole, the HUD above it, the prop bar under it, and no wide empty band between
// the board and the bar. Measured on the solid pixels of what is drawn (the pictures' clear margins
// and soft shadows do not count).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/ResourceRoot.h"

namespace cooktest {
namespace {

// An axis-aligned box in world points.
struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    bool empty() const { return right < left; }
    void add(engine::Vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    void add(const Box& other) {
        if (other.empty()) return;
        add(engine::Vec2(other.left, other.bottom));
        add(engine::Vec2(other.right, other.top));
    }
};

// Where a sprite draws solid (at least half opaque), from its texture's pixels.
Box solidBounds(const engine::Sprite& sprite) {
    Box box;
    engine::Texture2D* texture = sprite.getTexture();
    if (!texture || texture->isRenderTarget() || texture->getContentSize().width <= 0) return box;
    const std::vector<std::uint8_t>& pixels = texture->getPixels();
    const int wide = texture->getPixelsWide(), high = texture->getPixelsHigh();
    if (pixels.size() < static_cast<std::size_t>(wide) * high * 4) return box;
    const float perPoint = static_cast<float>(wide) / texture->getContentSize().width;
    const engine::Rect shown = sprite.getTextureRect();  // points from the texture's top-left
    const int x0 = static_cast<int>(shown.origin.x * perPoint),
              y0 = static_cast<int>(shown.origin.y * perPoint);
    const int x1 = std::min(wide, static_cast<int>((shown.origin.x + shown.size.width) * perPoint));
    const int y1 = std::min(high, static_cast<int>((shown.origin.y + shown.size.height) * perPoint));
    int minX = x1, minY = y1, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels[(static_cast<std::size_t>(y) * wide + x) * 4 + 3] >= 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return box;
    // Node space: x from the rectangle's left, y up from its bottom.
    const float w = shown.size.width, h = shown.size.height;
    float left = minX / perPoint - shown.origin.x, right = (maxX + 1) / perPoint - shown.origin.x;
    float top = h - (minY / perPoint - shown.origin.y), bottom = h - ((maxY + 1) / perPoint - shown.origin.y);
    if (sprite.isFlippedX()) std::tie(left, right) = std::pair(w - right, w - left);
    if (sprite.isFlippedY()) std::tie(bottom, top) = std::pair(h - top, h - bottom);
    for (engine::Vec2 corner : {engine::Vec2(left, bottom), engine::Vec2(right, bottom),
                                engine::Vec2(left, top), engine::Vec2(right, top)})
        box.add(sprite.convertToWorldSpace(corner));
    return box;
}

// The solid bounds of everything a node and its visible children draw.
Box solidBoundsOf(engine::Node* node) {
    Box box;
    if (!node || !node->isVisible()) return box;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) box.add(solidBounds(*sprite));
    for (engine::Node* child : node->getChildren()) box.add(solidBoundsOf(child));
    return box;
}

struct Window {
    const char* name;
    float width, height;
    engine::ResolutionPolicy policy;
    // A window taller than the design screen gets cells of a whole eighth of its width (the board's
    // layout rule), so the frame's sides and the band under the board are not looked at there.
    bool cellsSpanTheWidth;
};

const Window kDesign{"design", 720, 1280, engine::ResolutionPolicy::FixedWidth, false};
const Window kTaller{"taller", 720, 1560, engine::ResolutionPolicy::FixedWidth, true};
const Window kWider{"wider", 960, 1280, engine::ResolutionPolicy::FixedHeight, false};

struct FitCase {
    int level;
    const char* shape;
    Window window;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << "level " << c.level << " (" << c.shape << ") on the " << c.window.name << " window";
}

class ScreenFit : public testing::TestWithParam<FitCase> {
protected:
    void SetUp() override {
        resetDataSingletons();
        CookConfigData::resetClassValues();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath(":memory:");
        MyArmature::resetMissingLog();
        root = std::make_unique<ResourceRoot>(std::string(COOK_SOURCE_DIR) + "/content");
        runner = std::make_unique<engine::headless::HeadlessRunner>();
        const Window& window = GetParam().window;
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(720, 1280, window.policy);
        director->setFrameSize(window.width, window.height);
    }
    void TearDown() override {
        runner.reset();
        if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
        CookTutorialManager::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        resetDataSingletons();
        root.reset();
    }

    std::unique_ptr<ResourceRoot> root;
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
};

TEST_P(ScreenFit, TheWholeBoardShowsBetweenTheHudAndThePropBar) {
    const FitCase& c = GetParam();
    CookUserData::sharedUserData()->currentLevel = c.level;
    engine::Scene* shown = CookGameScene::scene();
    auto* scene = dynamic_cast<CookGameScene*>(shown->getChildByTag(CookGameScene::kTag));
    ASSERT_TRUE(scene && scene->getMapLayer());
    runner->run(shown);
    for (int frame = 0; frame < 600 && !scene->isStarted(); ++frame) runner->step();
    ASSERT_TRUE(scene->isStarted()) << "the objectives intro never ended";

    CookMapLayer* board = scene->getMapLayer();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    Box frame;  // the cells with their border
    for (CookGrid* cell : board->getGridMatrix()) frame.add(solidBoundsOf(cell));
    const Box hud = solidBoundsOf(scene->getGameLayer());
    const Box bar = solidBoundsOf(board->getPropPanel());
    ASSERT_FALSE(frame.empty() || hud.empty() || bar.empty());

    EXPECT_GE(hud.top, screen.height) << "the HUD reaches the top of the screen";
    EXPECT_GE(hud.bottom, frame.top) << "the HUD covers the top of the board";
    EXPECT_LE(bar.top, frame.bottom) << "the prop bar covers the bottom of the board";
    if (!c.window.cellsSpanTheWidth) {
        EXPECT_GE(frame.left, 0) << "the frame is cut off on the left";
        EXPECT_LE(frame.right, screen.width) << "the frame is cut off on the right";
        // A board one row shorter than the tallest (nine rows) leaves at most that row and the gap
        // the layout keeps above the bar.
        EXPECT_LE(frame.bottom - bar.top, board->getCellSize() + 40) << "an empty band under the board";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         testing::Values(FitCase{2, "rounded_8x8", kDesign}, FitCase{4, "plain_8x8", kDesign},
                                         FitCase{6, "holes", kDesign}, FitCase{8, "diamond_8x9", kDesign},
                                         FitCase{18, "nine_rows_full_width", kDesign},
                                         FitCase{4, "plain_8x8", kTaller},
                                         FitCase{18, "nine_rows_full_width", kTaller},
                                         FitCase{4, "plain_8x8", kWider},
                                         FitCase{18, "nine_rows_full_width", kWider}),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.window.name) + "_level" +
                                    std::to_string(info.param.level) + "_" + info.param.shape;
                         });

}  // namespace
}  // namespace cooktest

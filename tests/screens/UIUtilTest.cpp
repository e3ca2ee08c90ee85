// The menu items UIUtil builds: a level button's decoration (stars or the reward of a tenth level,
// and its number) on both its images, the two-sprite button's pressed copy, and the call of both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/CookKeys.h"
#include "Classes/screens/UIUtil.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/ScreenFixture.h"

namespace cooktest {
namespace {

constexpr const char* kPlate = "UI/Cooklevel/Cook_level_unlock.png";

class UIUtilItems : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The sizes matter: the position checks below are worked out from a 170 × 176 plate and 46
        // wide stars.
        content.solid(kPlate, 170, 176, 0xffd990ffu);
        content.solid("UI/Cooklevel/Cook_level_star1.png", 46, 46, 0xffff00ffu);
        content.solid("UI/Cooklevel/Cook_level_star2.png", 46, 46, 0x808080ffu);
        content.solid("UI/Cookfont/font_level.png", 280, 50, 0xffffffffu);
        for (const char* icon : {"UI/Cookyitem/Cook_item_b.png", "UI/Cookcoins_reward/Cook_coins.png",
                                 "UI/Cookyitem/Cook_item_a.png", "UI/Cookyitem/Cook_item_c.png"})
            content.solid(icon, 90, 90, 0xff0000ffu);
    }

    // What a decorated level button shows, in child order: the picture of each sprite, "#" + the
    // text of each label.
    std::vector<std::string> shown(engine::Node* image) const {
        // A sprite is named by comparing its texture with the one the cache returns for each known
        // file, which relies on the cache giving the same texture for the same path. A sprite with
        // an unknown picture becomes "?", so it fails the comparison instead of going unnoticed.
        // Children that are neither label nor sprite are skipped.
        std::vector<std::string> out;
        for (engine::Node* child : image->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) {
                out.push_back("#" + label->getString());
            } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                std::string name = "?";
                for (const char* file : kPictures)
                    if (sprite->getTexture() == engine::TextureCache::getInstance().addImage(file))
                        name = file;
                out.push_back(name);
            }
        }
        return out;
    }
    // A picture expected by a case must be listed here, and SetUp must write its file, or shown()
    // can't name it.
    static constexpr const char* kPictures[] = {
        "UI/Cooklevel/Cook_level_star1.png", "UI/Cooklevel/Cook_level_star2.png",
        "UI/Cookyitem/Cook_item_b.png",      "UI/Cookcoins_reward/Cook_coins.png",
        "UI/Cookyitem/Cook_item_a.png",      "UI/Cookyitem/Cook_item_c.png"};
};

// One button to build and what shown() must return for it. The value in `rewarded` is put in the
// store before the button is made.
struct LevelButtonCase {
    int level;
    int stars;
    int rewarded;  // "RECEIVED_AWARD_LEVEL"
    std::vector<std::string> shows;
};

class LevelButtons : public UIUtilItems, public testing::WithParamInterface<LevelButtonCase> {};

const std::string kLit = "UI/Cooklevel/Cook_level_star1.png";
const std::string kDim = "UI/Cooklevel/Cook_level_star2.png";

TEST_P(LevelButtons, ShowTheStarsOrTheRewardAndTheNumberOnBothImages) {
    const LevelButtonCase& c = GetParam();
    // This has to be stored before the button is built, because the choice between stars and
    // reward depends on it.
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, c.rewarded);
    // The stars come before the level here, the reverse of their order in LevelButtonCase. Both
    // are ints, so a swap would still compile.
    engine::MenuItemSprite* item =
        UIUtil::sharedUIUtil()->createMenuItemSprite(kPlate, kPlate, nullptr, c.stars, c.level);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(shown(item->getNormalImage()), c.shows);
    EXPECT_EQ(shown(item->getSelectedImage()), c.shows);
    // The width stays that of the plate: the decoration doesn't widen the item.
    EXPECT_EQ(item->getContentSize().width, 170);
}

// For the rewards, 10 gives 1 (coins), 20 gives 2 (item_a), 30 gives 3 (item_c) and 40 gives 0
// (item_b). Level 20 appears twice: with 10 stored its reward still shows and its 3 stars are
// ignored, while with 20 stored the stars are back, 2 lit and 1 dim.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelButtons,
    testing::Values(LevelButtonCase{1, 0, 0, {kDim, kDim, kDim, "#1"}},
                    LevelButtonCase{4, 2, 0, {kLit, kLit, kDim, "#4"}},
                    LevelButtonCase{7, 3, 0, {kLit, kLit, kLit, "#7"}},
                    // Tenth levels show their reward until it is taken, by (level / 10) mod 4.
                    LevelButtonCase{10, 0, 0, {"UI/Cookcoins_reward/Cook_coins.png", "#10"}},
                    LevelButtonCase{20, 3, 10, {"UI/Cookyitem/Cook_item_a.png", "#20"}},
                    LevelButtonCase{30, 1, 0, {"UI/Cookyitem/Cook_item_c.png", "#30"}},
                    LevelButtonCase{40, 0, 0, {"UI/Cookyitem/Cook_item_b.png", "#40"}},
                    LevelButtonCase{20, 2, 20, {kLit, kLit, kDim, "#20"}}));

TEST_F(UIUtilItems, TheStarsStandOverTheButtonTheMiddleOneLargestAndHighest) {
    engine::MenuItemSprite* item =
        UIUtil::sharedUIUtil()->createMenuItemSprite(kPlate, kPlate, nullptr, 3, 2);
    // The children come in the order left star, middle star, right star, number.
    const auto& stars = item->getNormalImage()->getChildren();
    ASSERT_GE(stars.size(), 3u);
    // W × H = 170 × 176, star width 46.
    EXPECT_FLOAT_EQ(stars[0]->getPositionX(), 85 - 46 * 0.9f + 10);
    // That is 79.2 + 90 = 169.2, with x at 85 - 41.4 + 10 = 53.6.
    EXPECT_FLOAT_EQ(stars[0]->getPositionY(), 88 * 0.9f + 90);
    EXPECT_FLOAT_EQ(stars[0]->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(stars[1]->getPositionX(), 85);
    // At 198 the middle star's position is 28.8 above its neighbours' and 22 above the plate's top
    // edge at 176.
    EXPECT_FLOAT_EQ(stars[1]->getPositionY(), 88 + 110);
    EXPECT_FLOAT_EQ(stars[1]->getScale(), 1.0f);
    // Mirrors the left star: 116.4 is 31.4 right of the centre at 85, as 53.6 is 31.4 left of it.
    EXPECT_FLOAT_EQ(stars[2]->getPositionX(), 85 + 46 * 0.9f - 10);
    EXPECT_FLOAT_EQ(stars[2]->getPositionY(), stars[0]->getPositionY());
    EXPECT_FLOAT_EQ(stars[3]->getPositionX(), 85);
    EXPECT_FLOAT_EQ(stars[3]->getPositionY(), 176 * 0.35f);
}

TEST_F(UIUtilItems, TheTwoSpriteButtonShowsASmallerCopyWhilePressedAndCallsItsSelector) {
    int calls = 0;
    engine::Sprite* normal = engine::Sprite::create(kPlate);
    engine::Sprite* selected = engine::Sprite::create(kPlate);
    engine::MenuItemSprite* item = UIUtil::sharedUIUtil()->createMenuItemSpriteBySprite(
        normal, selected, [&calls](engine::Ref*) { ++calls; });
    EXPECT_FLOAT_EQ(selected->getScale(), 0.9f);
    // At scale 0.9 the copy is 153 × 158.4, so (170 - 153) / 2 = 8.5 and (176 - 158.4) / 2 = 8.8
    // are the margins that keep it centred on the full-size plate.
    EXPECT_FLOAT_EQ(selected->getPositionX(), 0.05f * 170);
    EXPECT_FLOAT_EQ(selected->getPositionY(), 0.05f * 176);

    engine::Scene* scene = engine::Scene::create();
    engine::Menu* menu = engine::Menu::create({item});
    // With the menu at the origin, the item's (300, 300) is also the point touched below.
    menu->setPosition(0, 0);
    item->setPosition(300, 300);
    scene->addChild(menu);
    runner->run(scene);
    // A frame passes before the touch, and one after each touch event, so the checks see the state
    // once the runner has handled it.
    step();
    runner->touchBegan(engine::Vec2(300, 300));
    step();
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    runner->touchEnded(engine::Vec2(300, 300));
    step();
    // The press and the release together make exactly one call.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(normal->isVisible());
}

// Holds within one test only, as the fixture's TearDown destroys the instance.
TEST_F(UIUtilItems, OneInstanceForTheLifeOfTheProcess) {
    EXPECT_EQ(UIUtil::sharedUIUtil(), UIUtil::sharedUIUtil());
    EXPECT_EQ(UIUtil::sharedUIUtil()->getVisibleSize().width,
              engine::Director::getInstance()->getVisibleSize().width);
}

}  // namespace
}  // namespace cooktest

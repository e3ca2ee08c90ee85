/*
 * Assembles ready-to-use menu items from pictures. For a level button, createMenuItemSprite loads
 * both state images, lets decorate hang stars or a reward icon and the level number on each, and
 * wraps them in one item. Whether the reward icon appears depends on the highest rewarded level
 * kept in the key-value store, read anew for each image. The simpler variant takes finished
 * sprites and merely shrinks the pressed one.
 */
#include "Classes/screens/UIUtil.h"

#include "Classes/app/CookKeys.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/store/KeyValueStore.h"

namespace {

UIUtil* g_instance = nullptr;

constexpr const char* kStarLit = "UI/Cooklevel/Cook_level_star1.png";
constexpr const char* kStarDim = "UI/Cooklevel/Cook_level_star2.png";
constexpr const char* kLevelFont = "UI/Cookfont/font_level.png";
constexpr int kLevelFontWidth = 28;
constexpr int kLevelFontHeight = 50;

}  // namespace

UIUtil::UIUtil() : m_visibleSize(engine::Director::getInstance()->getVisibleSize()) {}

UIUtil* UIUtil::sharedUIUtil() {
    if (!g_instance) g_instance = new UIUtil;
    return g_instance;
}

// The next sharedUIUtil call after this builds a new instance, which reads the visible size
// afresh.
void UIUtil::destroyInstance() {
    if (g_instance) g_instance->release();
    g_instance = nullptr;
}

const char* UIUtil::rewardIconOf(int level) {
    static const char* const kIcons[4] = {"UI/Cookyitem/Cook_item_b.png",
                                          "UI/Cookcoins_reward/Cook_coins.png",
                                          "UI/Cookyitem/Cook_item_a.png", "UI/Cookyitem/Cook_item_c.png"};
    // Levels 10, 20, 30 and 40 give 1, 2, 3 and 0. The remainder of a negative number is negative
    // in C++, so -10 gives -1, which the next line turns into 3.
    const int index = (level / 10) % 4;
    return kIcons[index < 0 ? index + 4 : index];
}

engine::MenuItemSprite* UIUtil::createMenuItemSprite(const std::string& normal, const std::string& selected,
                                                     Selector selector, int stars, int level) {
    engine::Sprite* normalImage = engine::Sprite::create(normal);
    engine::Sprite* selectedImage = engine::Sprite::create(selected);
    // A node has one parent at a time, so each state image needs its own stars and number.
    decorate(normalImage, stars, level);
    decorate(selectedImage, stars, level);
    return engine::MenuItemSprite::create(normalImage, selectedImage, std::move(selector));
}

void UIUtil::decorate(engine::Node* image, int stars, int level) const {
    const engine::Size size = image->getContentSize();
    const float w = size.width;
    const float h = size.height;
    const int rewarded =
        engine::KeyValueStore::getInstance().getIntegerForKey(CookKeys::kReceivedAwardLevel, 0);
    // With 10 stored, level 20 still shows its icon; once 20 or more is stored it shows stars.
    // Level 0 shows stars too, as the default of 0 is not below it.
    if (level % 10 == 0 && rewarded < level) {
        // A tenth level whose reward is still to be taken shows the reward instead of its stars.
        engine::Sprite* icon = engine::Sprite::create(rewardIconOf(level));
        icon->setPosition(0.5f * w, 0.65f * h);
        icon->setScale(0.5f);
        image->addChild(icon);
    } else {
        for (int slot = 1; slot <= 3; ++slot) {
            // Two stars light slots 1 and 2; zero or less lights none, and more than three looks
            // like three.
            engine::Sprite* star = engine::Sprite::create(stars >= slot ? kStarLit : kStarDim);
            const float starWidth = star->getContentSize().width;
            // The middle star stands highest: for a height of 100 it sits at 160 and the smaller
            // outer ones at 135.
            switch (slot) {
                case 1:
                    star->setScale(0.9f);
                    star->setPosition(0.5f * w - starWidth * 0.9f + 10, 0.5f * h * 0.9f + 90);
                    break;
                case 2:
                    star->setPosition(0.5f * w, 0.5f * h + 110);
                    break;
                default:
                    star->setScale(0.9f);
                    star->setPosition(0.5f * w + starWidth * 0.9f - 10, 0.5f * h * 0.9f + 90);
                    break;
            }
            image->addChild(star);
        }
    }
    engine::LabelAtlas* number =
        engine::LabelAtlas::create(std::to_string(level), kLevelFont, kLevelFontWidth, kLevelFontHeight, '0');
    number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    number->setPosition(0.5f * w, 0.35f * h);
    image->addChild(number);
}

engine::MenuItemSprite* UIUtil::createMenuItemSpriteBySprite(engine::Sprite* normal, engine::Sprite* selected,
                                                             Selector selector) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, std::move(selector));
    if (selected) {
        // The offset is half of the tenth lost in scaling: a picture 200 wide is drawn 180 wide
        // and moved by 10, leaving 10 on either side.
        const engine::Size size = selected->getContentSize();
        selected->setScale(0.9f);
        selected->setPosition(0.05f * size.width, 0.05f * size.height);
    }
    return item;
}

/*
 * Builds the button for one prop and keeps its badges in step with a stock number held in the
 * key-value store. create runs init, which nests container, image and badges and then calls
 * refresh for the first reading. The count is not cached in the button: updatePropCnt writes the
 * store and refresh reads it back, so a change made elsewhere shows only at this button's next
 * updatePropCnt.
 */
#include "Classes/board/CookPropsSprite.h"

#include <cstdio>
#include <string>

#include "Classes/app/CookKeys.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/store/KeyValueStore.h"

namespace {

constexpr const char* kImages[4] = {"UI/Cookyitem/Cook_item_a.png", "UI/Cookyitem/Cook_item_b.png",
                                    "UI/Cookyitem/Cook_item_c.png", "UI/Cookyitem/Cook_item_d.png"};
constexpr const char* kCountBadge = "UI/Cookyitem/Cook_item_number.png";
constexpr const char* kPlusBadge = "UI/Cookyitem/Cook_item_add.png";
constexpr const char* kCountFont = "UI/Cookfont/font_item&reborn_btn.png";

std::string stockKey(int stockId) {
    return CookKeys::numbered(CookKeys::kPropCount, stockId);
}

}  // namespace

CookPropsSprite* CookPropsSprite::create(int type) {
    CookPropsSprite* button = new CookPropsSprite;
    if (!button->init(type)) {
        button->release();
        return nullptr;
    }
    return engine::autoreleased(button);
}

const char* CookPropsSprite::imageOf(int type) {
    // Types count from 1 and the array from 0, so type 4 reads index 3; the range test keeps other
    // types out of the array.
    return type >= 1 && type <= 4 ? kImages[type - 1] : "";
}

int CookPropsSprite::stockIdOf(int type) {
    switch (type) {
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return type;
    }
}

bool CookPropsSprite::init(int type) {
    m_type = type;
    // Type 2 shows kImages[1] yet counts under stock id 3, so the store has to be reached through
    // m_stockId, not m_type.
    m_stockId = stockIdOf(type);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(engine::Size(kWidth, kHeight));

    m_container = engine::Sprite::create();
    m_container->setContentSize(engine::Size(kWidth, kHeight));
    m_container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_container->setPosition(kWidth / 2, kHeight / 2);
    m_container->setScale(kScale);
    addChild(m_container);

    m_image = engine::Sprite::create(imageOf(type));
    m_image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_image->setPosition(kWidth / 2, kHeight / 2);
    // The scales multiply: 1.1 here and 0.9 on the container draw the image at 0.99 of its own
    // size.
    m_image->setScale(1.1f);
    m_container->addChild(m_image);
    const engine::Size image = m_image->getContentSize();

    m_countBadge = engine::Sprite::create(kCountBadge);
    m_countBadge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_countBadge->setScale(0.9f);
    const engine::Size badge = m_countBadge->getContentSize();
    m_countBadge->setPosition(image.width - badge.width / 4, badge.height / 3);
    m_image->addChild(m_countBadge, 1);
    m_countLabel = engine::LabelAtlas::create("0", kCountFont, 30, 48, '0');
    m_countLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_countLabel->setScale(0.6f);
    m_countLabel->setPosition(badge.width / 2, badge.height / 2);
    m_countBadge->addChild(m_countLabel);

    m_plusBadge = engine::Sprite::create(kPlusBadge);
    m_plusBadge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_plusBadge->setScale(0.9f);
    const engine::Size plus = m_plusBadge->getContentSize();
    // The height comes from the count badge, so both badges sit level when refresh swaps them.
    m_plusBadge->setPosition(image.width - plus.width / 4, badge.height / 3);
    m_image->addChild(m_plusBadge, 1);

    // Has to come last: refresh writes to the label and both badges, which are null until created
    // above.
    refresh();
    return true;
}

int CookPropsSprite::getCount() const {
    if (m_stockId < 1 || m_stockId > 4) return 0;
    return engine::KeyValueStore::getInstance().getIntegerForKey(stockKey(m_stockId), 0);
}

void CookPropsSprite::updatePropCnt(int delta) {
    if (m_stockId < 1 || m_stockId > 4) return;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // A key not yet stored counts as 0, so a first delta of 3 stores 3 and a following -1 stores
    // 2.
    store.setIntegerForKey(stockKey(m_stockId), getCount() + delta);
    refresh();
}

void CookPropsSprite::refresh() {
    const int count = getCount();
    m_countLabel->setString(std::to_string(count));
    m_countBadge->setVisible(count >= 1);
    m_plusBadge->setVisible(count < 1);
}

void CookPropsSprite::SelectMe() {
    m_image->setOpacity(100);
}

void CookPropsSprite::UnSelectMe() {
    m_image->setOpacity(255);
}

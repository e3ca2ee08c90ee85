/*
 * Checks a prop button against the key-value store that holds its stock. A case writes a stock to
 * the store, creates the button and then changes the count in steps, comparing the stored value,
 * the label and the two badges as it goes. The key in the store follows the stock id and not the
 * type, so the table of cases spells out type, id, key and image side by side.
 */
#include <gtest/gtest.h>

#include "Classes/board/CookPropsSprite.h"
#include "board/BoardFixture.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"

namespace cooktest {
namespace {

struct PropCase {
    int type;
    int stockId;
    const char* key;
    const char* image;
};

class CookPropsSpriteTest : public BoardFixture, public testing::WithParamInterface<PropCase> {
protected:
    engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
};

// Shovel and missile keep their counts under each other's numbers.
TEST_P(CookPropsSpriteTest, KeepsItsStockUnderItsStockId) {
    const PropCase& c = GetParam();
    store().setIntegerForKey(c.key, 2);
    CookPropsSprite* button = CookPropsSprite::create(c.type);
    EXPECT_EQ(button->getStockId(), c.stockId);
    EXPECT_STREQ(CookPropsSprite::imageOf(c.type), c.image);
    EXPECT_EQ(button->getCount(), 2);
    EXPECT_EQ(button->getCountLabel()->getString(), "2");
    button->updatePropCnt(-1);
    // The default of -1 tells a missing key from a stored count: 2 - 1 must really have been
    // written back as 1.
    EXPECT_EQ(store().getIntegerForKey(c.key, -1), 1);
    EXPECT_EQ(button->getCountLabel()->getString(), "1");
    EXPECT_TRUE(button->getCountBadge()->isVisible());
    // From 1 to 0: the plus badge takes the place of the number, and adding 3 to the empty stock
    // brings the number back.
    button->updatePropCnt(-1);
    EXPECT_FALSE(button->getCountBadge()->isVisible());
    EXPECT_TRUE(button->getPlusBadge()->isVisible());
    button->updatePropCnt(3);
    EXPECT_EQ(store().getIntegerForKey(c.key, -1), 3);
    EXPECT_TRUE(button->getCountBadge()->isVisible());
    EXPECT_FALSE(button->getPlusBadge()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Types, CookPropsSpriteTest,
                         testing::Values(PropCase{1, 1, "PRO_1_CONT", "UI/Cookyitem/Cook_item_a.png"},
                                         PropCase{2, 3, "PRO_3_CONT", "UI/Cookyitem/Cook_item_b.png"},
                                         PropCase{3, 2, "PRO_2_CONT", "UI/Cookyitem/Cook_item_c.png"},
                                         PropCase{4, 4, "PRO_4_CONT", "UI/Cookyitem/Cook_item_d.png"}));

using CookPropsSpriteOther = BoardFixture;

TEST_F(CookPropsSpriteOther, StockIdsOutsideOneToFourAreIgnored) {
    CookPropsSprite* button = CookPropsSprite::create(7);
    button->updatePropCnt(5);
    // Type 7 has no stock, so adding 5 changes nothing; a key that was not written reads as the
    // default 0.
    EXPECT_EQ(button->getCount(), 0);
    EXPECT_FALSE(engine::KeyValueStore::getInstance().getIntegerForKey("PRO_7_CONT", 0));
}

TEST_F(CookPropsSpriteOther, IsDimmedWhileDragged) {
    CookPropsSprite* button = CookPropsSprite::create(1);
    EXPECT_EQ(button->getContentSize().width, CookPropsSprite::kWidth);
    button->SelectMe();
    EXPECT_EQ(button->getImage()->getOpacity(), 100);
    button->UnSelectMe();
    EXPECT_EQ(button->getImage()->getOpacity(), 255);
}

}  // namespace
}  // namespace cooktest

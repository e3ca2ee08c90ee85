/*
 * Drives a Menu through a headless runner: the fixture puts two items in a running scene, the
 * tests send touches in scene coordinates, and the item callbacks write to a shared log that is
 * then compared with the expected names. An item is activated by the end of a touch, so the log
 * stays empty until a touch ends over one. The last two tests cover a menu removed during its own
 * callback and two menus competing for one touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

class MenuTest : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        content.solid("button.png", 100, 50, 0xffffffff);
        menu = Menu::create();
        menu->setPosition(0, 0);
        scene->addChild(menu);
        // With the 100 by 50 image, a covers x 50 to 150 and y 75 to 125, and b covers x 250 to
        // 350. The gap between them lets a test touch neither.
        a = item("a", 100, 100);
        b = item("b", 300, 100);
    }
    void TearDown() override { runner.reset(); }

    // An item centred at (x, y) that logs its activation.
    MenuItemSprite* item(const std::string& name, float x, float y) {
        // The callback takes name by value because it runs long after the caller's string has
        // gone.
        MenuItemSprite* it =
            MenuItemSprite::create(Sprite::create("button.png"), Sprite::create("button.png"),
                                   [this, name](Ref*) { activated.push_back(name); });
        it->setPosition(x, y);
        menu->addChild(it);
        return it;
    }

    cooktest::TempContent content;
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* a = nullptr;
    MenuItemSprite* b = nullptr;
    std::vector<std::string> activated;
};

TEST_F(MenuTest, ItemsShowTheirSelectedImageWhilePressed) {
    EXPECT_EQ(a->getContentSize(), Size(100, 50));
    runner->touchBegan(Vec2(100, 100));
    EXPECT_TRUE(a->isSelected());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    runner->touchEnded(Vec2(100, 100));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, TouchesActivateTheItemUnderTheFingerWhenTheyEnd) {
    // The edge case touches a's exact corner, 100 + 50 = 150 and 100 + 25 = 125, so the bounds
    // count as inside. Moving from one item to the other carries the selection along, but a touch
    // that begins on no item stays ignored even when it later slides onto a.
    struct Case {
        const char* name;
        Vec2 began;
        std::vector<Vec2> moves;
        Vec2 ended;
        bool cancelled;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap", {100, 100}, {}, {100, 100}, false, {"a"}},
        {"edge of the item", {150, 125}, {}, {150, 125}, false, {"a"}},
        {"moved onto the other item", {100, 100}, {{300, 100}}, {300, 100}, false, {"b"}},
        {"moved off every item", {100, 100}, {{200, 300}}, {200, 300}, false, {}},
        {"began outside", {200, 300}, {{100, 100}}, {100, 100}, false, {}},
        {"cancelled", {100, 100}, {}, {100, 100}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activated.clear();
        runner->touchBegan(c.began);
        for (Vec2 m : c.moves) runner->touchMoved(m);
        if (c.cancelled)
            runner->touchCancelled(c.ended);
        else
            runner->touchEnded(c.ended);
        // Comparing the whole log also catches a second activation or one by the wrong item.
        EXPECT_EQ(activated, c.expected);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
    }
}

TEST_F(MenuTest, DisabledItemsHiddenItemsAndDisabledMenusTakeNoTouch) {
    a->setEnabled(false);
    runner->tap(Vec2(100, 100));
    b->setVisible(false);
    runner->tap(Vec2(300, 100));
    EXPECT_TRUE(activated.empty());
    // Enabled again so that the disabled menu is the only thing left that can stop this tap.
    a->setEnabled(true);
    menu->setEnabled(false);
    runner->tap(Vec2(100, 100));
    EXPECT_TRUE(activated.empty());
    menu->setEnabled(true);
    menu->setVisible(false);
    runner->tap(Vec2(100, 100));
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, AnItemMayRemoveTheMenuFromItsCallback) {
    // The menu leaves the scene while it is still handling the touch that activated a, so it must
    // not rely on the scene to keep it alive until the callback returns.
    a->setCallback([this](Ref*) {
        activated.push_back("a");
        menu->removeFromParent();
    });
    runner->tap(Vec2(100, 100));
    runner->step();
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, SwallowsTouchesAheadOfLowerPriorityHandlers) {
    Menu* behind = Menu::create();
    behind->setPosition(0, 0);
    behind->setTouchPriority(0);
    // This item lies exactly over a, so a touch that the first menu let through would add "under"
    // to the log.
    MenuItemSprite* under = MenuItemSprite::create(Sprite::create("button.png"), nullptr,
                                                   [this](Ref*) { activated.push_back("under"); });
    under->setPosition(100, 100);
    behind->addChild(under);
    scene->addChild(behind);
    runner->tap(Vec2(100, 100));
    EXPECT_EQ(activated, std::vector<std::string>{"a"});
}

}  // namespace

#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/nodes/MenuItem.h"

namespace engine {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

// Builds menu items from two images: the decorated level buttons of level selection and plain
// two-image buttons whose pressed state is a slightly smaller copy. One instance, made on first
// use and kept for the life of the process.
class UIUtil : public engine::Ref {
public:
    using Selector = engine::MenuItem::Callback;

    static UIUtil* sharedUIUtil();
    static void destroyInstance();

    // A level button: both images get the level's decoration (its three star slots lit by `stars`,
    // or the reward icon of a tenth level whose reward has not been taken) and its number. The item
    // calls `selector` when activated.
    engine::MenuItemSprite* createMenuItemSprite(const std::string& normal, const std::string& selected,
                                                 Selector selector, int stars, int level);
    // A button of two sprites: the selected one is drawn at 0.9 of its size, centred in the same box.
    engine::MenuItemSprite* createMenuItemSpriteBySprite(engine::Sprite* normal, engine::Sprite* selected,
                                                         Selector selector);

    // The visible size when the instance was made.
    const engine::Size& getVisibleSize() const { return m_visibleSize; }

    // What a level button shows (also the level reward's own table): the reward icon of a tenth
    // level, by (level / 10) mod 4.
    static const char* rewardIconOf(int level);

private:
    UIUtil();
    void decorate(engine::Node* image, int stars, int level) const;

    engine::Size m_visibleSize;
};

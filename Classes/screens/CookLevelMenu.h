#pragma once

#include "engine/scene/Node.h"

class CookMenuEx;

namespace engine {
class MenuItemSprite;
}

// One level's button on level selection: its number with the stars won on it, or the reward icon
// of a tenth level whose reward is still to be taken. An open button starts its level (through
// the level reward or the gift box from level 6 on, and the loading screen); a tenth level not yet
// reached shows the locked image and says so; other locked buttons take no touches.
class CookLevelMenu : public engine::Node {
public:
    static constexpr const char* kOpenImage = "UI/Cooklevel/Cook_level_unlock.png";
    static constexpr const char* kLockedImage = "UI/Cooklevel/Cook_level_lock.png";
    static constexpr const char* kNoticePanel = "UI/Cooklevel/Cook_panel.png";
    static constexpr const char* kNoticeWords = "UI/Cooklevel/Cook_words.png";
    // How long the locked notice stays.
    static constexpr float kNoticeSeconds = 1.0f;
    // Levels up to this one start straight away, without a gift box.
    static constexpr int kLastLevelWithoutGift = 5;

    static CookLevelMenu* create(int level, bool open);

    int getLevel() const { return m_level; }
    bool isOpen() const { return m_open; }
    CookMenuEx* getMenu() const { return m_menu; }
    engine::MenuItemSprite* getItem() const { return m_item; }

    void initUnlock();
    void initLock();
    // The button was pressed.
    void playGame();
    void removeWords(float dt);

protected:
    CookLevelMenu() = default;
    bool init(int level, bool open);

private:
    void build(const char* image, bool touchable);
    // Whether the button shows inside the list's window, so that a touch on it can be meant.
    bool inListWindow() const;

    int m_level = 0;
    bool m_open = false;
    CookMenuEx* m_menu = nullptr;
    engine::MenuItemSprite* m_item = nullptr;
};

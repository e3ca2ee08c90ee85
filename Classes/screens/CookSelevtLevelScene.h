#pragma once

#include <string>

#include "Classes/screens/CookLayoutButtons.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
class Scene;
class ScrollView;
class UILayer;
}  // namespace engine

class CookLevelMenu;

// Level selection: every level as a button in a list that scrolls up and down, three a row, with
// the player's coins, the daily sign-in, the free-coins buttons and the way back to the main menu.
// A level is entered through its tenth-level reward or its gift box (from level 6 on) and the
// loading screen. Reached after a level that asks for it (the navigation flag isShowGiftLayer), it
// opens the reward or the gift box of the current level by itself.
class CookSelevtLevelScene : public engine::Layer {
public:
    static constexpr int kTag = 223344;
    // The notice of a locked level, on the running scene.
    static constexpr int kTagLockedNotice = 5555;
    // The level reward, the gift box and the notice sit at this z-order on the running scene.
    static constexpr int kZBoxes = 500;
    // The list: its window on the screen, a row's height, and the touch priorities of the list
    // and of its buttons (the layout's buttons come first, at −1280).
    static constexpr float kListY = 200;
    static constexpr float kListHeight = 880;
    static constexpr int kRowHeight = 220;
    static constexpr int kListTouchPriority = -350;
    static constexpr int kButtonTouchPriority = -340;
    // Levels when the configuration names no number.
    static constexpr int kDefaultLevels = 99;
    // What the daily sign-in pays.
    static constexpr int kSignInCoins = 10;

    // A scene holding one level selection tagged kTag; null when its layout cannot be loaded.
    static engine::Scene* scene();
    static CookSelevtLevelScene* create();

    void onEnter() override;
    void keyBackClicked() override;

    // Background, layout and its buttons; false when the layout cannot be loaded.
    bool initBg();
    // The level buttons in their scrolling list, scrolled to where the player is.
    void initMenu();
    // Shows the coins as they are now.
    void refreshGoldLable();
    // True when the player has not signed in today; `write` records today as signed.
    static bool IsSign(bool write);
    // The daily sign-in: 10 coins through the coin popup, once a day.
    void getCoinsBySign();
    // The level reward or gift box of currentLevel.
    void showGift(float dt);
    // The level reward of `level` when it is a tenth level not yet rewarded, else its gift box, on
    // the running scene (nothing when one of them is up already).
    static void showGiftOf(int level);
    // The level reward or the gift box is up on the running scene.
    static bool isBoxUp();
    void backToMainScene();
    void menuToVideo();
    // The action of a released layout button, by its tag.
    void normalCallback(engine::Widget* widget);

    // --- what the screen shows (tests and tools) ---
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::UILayer* getUI() const { return m_ui; }
    CookLevelMenu* getLevelButton(int level) const;
    int getLevelCount() const { return m_levels; }
    bool isBusy() const { return m_buttons.isBusy(); }
    // The centre of the named layout button on the screen, or (0, 0).
    engine::Vec2 buttonCenter(const std::string& name) const;

protected:
    CookSelevtLevelScene() : m_buttons(this, CookLayoutButtons::Style::dialog()) {}
    bool init();

private:
    engine::Widget* widget(const std::string& name) const;

    engine::UILayer* m_ui = nullptr;
    engine::Widget* m_root = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    engine::Node* m_container = nullptr;
    int m_levels = 0;
    CookLayoutButtons m_buttons;
};

#pragma once

namespace engine {
class Scene;
}

// Where the screens around a level lead. Every way between the menus and a level (a level picked,
// next, retry, restart, menu) goes through the loading screen, which shows the game scene of
// currentLevel or level selection according to the two navigation flags of CookConfigData
// (isShowGameOrLevel, isShowGiftLayer):
//   currentLevel > 5: the level when isShowGameOrLevel, else level selection;
//   currentLevel ≤ 5: the level when either flag is set, else level selection.
// Level selection opens the gift box (or the level reward) of currentLevel by itself when
// isShowGiftLayer is set.
class CookNavigation {
public:
    // A new scene holding the loading screen.
    static engine::Scene* loadingScene();
    // True when the loading screen leads into the level rather than to level selection.
    static bool leadsIntoLevel(int level);
    // Level selection; the main menu when level selection cannot be shown (its layout is missing).
    static engine::Scene* levelSelectionScene();
    // Goes to `level` the way a player who picked it on level selection does: levels 1 to 5
    // through the loading screen, later ones through their reward and gift box on level
    // selection. Used by the desktop's --level and the scripted runs that start from the menus.
    static void enterLevel(int level);
};

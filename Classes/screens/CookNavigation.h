#pragma once

namespace engine {
class Scene;
}

// Where the screens around a level lead. Every way out of a level (next, retry, restart, menu)
// goes through the loading screen, which shows the game scene of currentLevel or level selection
// according to the two navigation flags of CookConfigData (isShowGameOrLevel, isShowGiftLayer):
//   currentLevel > 5: the level when isShowGameOrLevel, else level selection;
//   currentLevel ≤ 5: the level when either flag is set, else level selection.
// Level selection opens the gift box (or the level reward) of currentLevel by itself when
// isShowGiftLayer is set.
class CookNavigation {
public:
    // The scene to replace the running one with when a level is left. Until the loading screen
    // exists this is the scene it would lead to, chosen at once.
    static engine::Scene* loadingScene();
    // The loading screen's choice by the flags.
    static engine::Scene* sceneAfterLoading();
    // True when the loading screen leads into the level rather than to level selection.
    static bool leadsIntoLevel(int level);
    // Level selection. Until it exists: the main menu, or, when it would open the gift box of
    // currentLevel, the level itself (where that box's Play leads).
    static engine::Scene* levelSelectionScene();
};

/*
 * Turns the tutorial manager's shown state into a single Action and keeps nothing between calls,
 * so a decision rests on the manager, the scene and m_skip. An overlay gives a tap whether or not
 * the board is ready. A board step passes its gates in order: a missing skip button, the skip
 * setting, then board readiness. After those the lesson's swap is tried through SwapFinder, with
 * the skip button as the way out.
 */
#include "tools/bot/LessonBot.h"

#include <cstdlib>

#include "Classes/board/CookMapLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/tutorial/CookOverlayLayer.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/NineSliceSprite.h"
#include "tools/bot/SwapFinder.h"

LessonBot::Action LessonBot::decide(const CookGameScene& scene, bool boardReady) const {
    CookTutorialManager* tutorial = CookTutorialManager::getInstance();
    Action action;
    switch (tutorial->getShown()) {
        case CookTutorialManager::Shown::None:
            return action;
        case CookTutorialManager::Shown::Overlay: {
            // Any touch passes a text; the panel's middle is clear of the HUD's buttons.
            auto* overlay = dynamic_cast<CookOverlayLayer*>(scene.getChildByTag(CookGameScene::kTagTutorial));
            action.kind = Action::Kind::Tap;
            action.point =
                overlay && overlay->getPanel()
                    ? overlay->getPanel()->convertToWorldSpaceAR(engine::Vec2())
                    : engine::Vec2(scene.getContentSize().width / 2, scene.getContentSize().height / 2);
            return action;
        }
        case CookTutorialManager::Shown::Board:
            break;
    }
    engine::MenuItem* skip = tutorial->getSkipButton();
    // A board step without restrictions is free play.
    if (!skip) return action;
    auto pressSkip = [&] {
        action.kind = Action::Kind::Tap;
        // The button's position is relative to its parent, so the parent converts it to world
        // space.
        action.point = skip->getParent()->convertToWorldSpace(skip->getPosition());
        return action;
    };
    // Tested before boardReady, so skipping does not wait for the board.
    if (m_skip) return pressSkip();
    if (!boardReady) {
        action.kind = Action::Kind::Wait;
        return action;
    }
    const auto& swap = tutorial->getLessonSwap();
    CookMapLayer* board = scene.getMapLayer();
    SwapFinder::Swap found;
    // The row and column distances must add up to 1: (2, 3) and (2, 4) give 0 + 1 and go on, while
    // (2, 3) and (3, 4) give 2 and end at the skip button.
    if (swap.size() >= 2 && board &&
        std::abs(swap[0].first - swap[1].first) + std::abs(swap[0].second - swap[1].second) == 1 &&
        SwapFinder::evaluate(*board, swap[0].first, swap[0].second, swap[1].first, swap[1].second, found)) {
        action.kind = Action::Kind::Swap;
        action.row = swap[0].first;
        action.col = swap[0].second;
        action.row2 = swap[1].first;
        action.col2 = swap[1].second;
        return action;
    }
    return pressSkip();
}

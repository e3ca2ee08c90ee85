/*
 * Assembles a scene around one level's board: background and board go into a game layer, the layer
 * into a new scene, and the game is started last.
 */
#include "Classes/play/CookBoardPreview.h"

#include "Classes/app/CookUserData.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/play/CookGameScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

engine::Scene* CookBoardPreview::scene(int level) {
    CookUserData::sharedUserData()->currentLevel = level;
    // Comes before the scene and game layer, so a failure returns with neither created.
    CookMapLayer* board = CookMapLayer::create(level);
    if (!board) return nullptr;
    engine::Scene* root = engine::Scene::create();
    CookGameScene* game = CookGameScene::createForBoard();
    // The game screen's background, under the board (the board shows it again through its mask).
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create("mainBG/Game.jpg");
    background->setPosition(win.width / 2, win.height / 2);
    // Each axis is scaled on its own: a 1080 by 2400 window gives 1.5 and 1.875.
    background->setScale(win.width / 720.0f, win.height / 1280.0f);
    game->addChild(background);
    game->setMapLayer(board);
    root->addChild(game, 0, CookGameScene::kTag);
    game->gameStart();
    return root;
}

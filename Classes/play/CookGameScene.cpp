/*
 * Carries one level from its construction to its exit. init builds the board and the play layer
 * for the current level, gameStart then turns on frames, keys and the tutorial, and leaveLevel
 * tears everything down before the next screen is built. In between, touches go down to the board,
 * while the board's reports come back up, are recorded in m_reports and are passed on to the play
 * layer. Either layer can be absent, after a level that failed to load or in a scene made for a
 * bare board, so methods test both pointers before using them.
 */
#include "Classes/play/CookGameScene.h"

#include <string>

#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookPropsSprite.h"
#include "Classes/board/CookRemoveLogic.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/play/CookBuyToolLayer.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookLevelErrorLayer.h"
#include "Classes/screens/CookNavigation.h"
#include "Classes/screens/CooksuspendLayer.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::getInstance();
}

}  // namespace

int CookGameScene::Reports::totalScore() const {
    int total = 0;
    for (int score : removedScores) total += score;
    return total;
}

engine::Scene* CookGameScene::scene() {
    engine::Scene* root = engine::Scene::create();
    CookGameScene* layer = create();
    if (layer) root->addChild(layer, 0, kTag);
    return root;
}

CookGameScene* CookGameScene::running() {
    engine::Scene* root = engine::Director::getInstance()->getRunningScene();
    // The cast also gives null when a child of another class happens to carry the same tag.
    return root ? dynamic_cast<CookGameScene*>(root->getChildByTag(kTag)) : nullptr;
}

CookGameScene* CookGameScene::create() {
    CookGameScene* scene = new CookGameScene;
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    return engine::autoreleased(scene);
}

// init is skipped here, so there is no background and no play layer, and m_level stays 0. Reports
// are then only recorded.
CookGameScene* CookGameScene::createForBoard() {
    CookGameScene* scene = new CookGameScene;
    scene->setTag(kTag);
    return engine::autoreleased(scene);
}

bool CookGameScene::init() {
    setTag(kTag);
    // Read once. A later change of currentLevel, for instance to choose the next level, does not
    // alter which level this scene reports, logs or names in its notice.
    m_level = CookUserData::sharedUserData()->currentLevel;
    store().setBoolForKey(CookKeys::kCanWatchVideo, false);
    InitBG();
    // InitLayer needs m_level, and showTarget needs the play layer that InitLayer makes. If the
    // board failed, showTarget does nothing and the notice stays alone on the background.
    InitLayer();
    showTarget();
    return true;
}

void CookGameScene::InitBG() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create("mainBG/Game.jpg");
    background->setPosition(win.width / 2, win.height / 2);
    // Each axis is scaled on its own from a 720 by 1280 base, so the picture fills the screen
    // without bars but may be stretched: 1080 by 1920 gives 1.5 and 1.5, while 1080 by 2400 gives
    // 1.5 and 1.875.
    background->setScale(win.width / 720.0f, win.height / 1280.0f);
    addChild(background);
}

void CookGameScene::InitLayer() {
    m_mapLayer = CookMapLayer::create(m_level);
    if (!m_mapLayer) {
        // The reason (file and fault) is in the log already.
        showLevelError();
        // Both layer pointers stay null from here on, yet init still succeeds, because the scene
        // is needed to carry the notice and its way back to the menus.
        return;
    }
    m_mapLayer->SetGameScene(this);
    addChild(m_mapLayer);
    m_gameLayer = CookGameLayer::create(m_level);
    m_gameLayer->setTag(CookGameLayer::kTag);
    // The play layer is given a board that already knows its scene. Its order of 1 draws it above
    // the board.
    m_gameLayer->SetMapLayer(m_mapLayer);
    m_gameLayer->SetGameScene(this);
    addChild(m_gameLayer, 1, CookGameLayer::kTag);
}

void CookGameScene::showLevelError() {
    CookLevelErrorLayer* notice = CookLevelErrorLayer::create(
        this, "Level " + std::to_string(m_level) + " cannot be played: " + CookLevelData::levelPath(m_level) +
                  " is damaged.");
    if (notice) addChild(notice, kZResult, kTagLevelError);
}

void CookGameScene::showTarget() {
    if (m_gameLayer) m_gameLayer->showTarget();
}

void CookGameScene::gameStart() {
    // A second call would schedule the update again and restart the tutorial.
    if (m_started) return;
    m_started = true;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    CookTutorialManager* tutorial = CookTutorialManager::getInstance();
    // The tutorial gets its level data and the scene before it starts. onExit takes the scene
    // pointer back.
    tutorial->InitTutorialData(m_level);
    tutorial->setgameScene(this);
    tutorial->startTutorial();
}

// Replaces the board; null just removes the present one. The new board must learn of this scene,
// or its reports would not arrive here.
void CookGameScene::setMapLayer(CookMapLayer* board) {
    if (m_mapLayer) removeChild(m_mapLayer);
    m_mapLayer = board;
    if (!board) return;
    addChild(board);
    board->SetGameScene(this);
}

void CookGameScene::onEnter() {
    // Touches reach the board from here on, during the intro too; the key pad waits for gameStart.
    setTouchEnabled(true);
    engine::Layer::onEnter();
    // Music and the statistics event belong to a real level only: a bare board or a level that
    // failed to load enters silently.
    if (!m_gameLayer) return;
    CookSoundController::shareSoundController()->backgroundSound(CookSoundController::kGameMusic, true);
    OpJni::onEvent("into_level", "level_id", m_level);
}

void CookGameScene::onExit() {
    engine::Layer::onExit();
    // The tutorial driver outlives this scene: it must not keep pointing at it.
    CookTutorialManager* tutorial = CookTutorialManager::getInstance();
    // Cleared only while it still points here, so that a scene which has registered itself since
    // then is not cut off.
    if (tutorial->getgameScene() == this) tutorial->setgameScene(nullptr);
    if (!m_gameLayer) return;
    // Layouts and textures of this level are not needed by the next screen.
    engine::LayoutReader::getInstance()->purgeLoadedLayouts();
    engine::LayoutAnimationManager::getInstance()->purge();
    engine::LayoutReader::getInstance()->purgeParsedData();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void CookGameScene::update(float dt) {
    // The board moves first, so the play layer's frame works on what the board has just done.
    if (m_mapLayer) m_mapLayer->update(dt);
    if (m_gameLayer) m_gameLayer->updateFrame();
}

bool CookGameScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The level takes no more touches only when both counters have run out: 0 seconds with 3 moves
    // left still plays, 0 seconds with 0 moves does not. Returning false leaves the touch
    // unclaimed, so no move or end for it follows.
    if (m_gameLayer && m_gameLayer->getSecondsLeft() < 1 && m_gameLayer->getMovesLeft() < 1) return false;
    if (getChildByTag(kTagBuyProp)) return false;
    return m_mapLayer && m_mapLayer->TouchBegan(touch, event);
}

void CookGameScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (m_mapLayer) m_mapLayer->TouchMoved(touch, event);
}

void CookGameScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_mapLayer) m_mapLayer->TouchEnded(touch, event);
}

void CookGameScene::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A lost touch ends like a lifted one: the board must not wait for an end that never comes.
    if (m_mapLayer) m_mapLayer->TouchEnded(touch, event);
}

void CookGameScene::keyBackClicked() {
    // The pause button's way: nothing over a screen, which decides what follows (a pause over the
    // rating prompt or the lose screen would resume a level that is over).
    onPause();
}

// Looks at direct children only, so a screen over the level counts only if it was added to this
// layer under one of these tags. The tutorial overlay is not among them; onPause tests for it
// separately.
bool CookGameScene::isScreenUp() const {
    for (int tag : {kTagWin, kTagLose, kTagPause, kTagContinue, kTagBuyProp, kTagRating, kTagLevelError})
        if (getChildByTag(tag)) return true;
    return false;
}

// --- pause and resume ---

void CookGameScene::onPause() {
    // Without a play layer there is nothing to pause, so a level that failed to load never opens
    // the pause screen.
    if (!m_gameLayer) return;
    CookTutorialManager* tutorial = CookTutorialManager::getInstance();
    // Levels without a tutorial skip this test; the others can pause only while the tutorial
    // manager allows it.
    if (tutorial->isHasToutorial(m_level) && !tutorial->isPauseTrue()) return;
    if (getChildByTag(kTagTutorial)) return;
    // The pause button stays on the HUD under the screens that end a level.
    if (isScreenUp()) return;
    CookSoundController::shareSoundController()->effectSound("btnClick");
    PauseGame();
    if (CooksuspendLayer* pause = CooksuspendLayer::create()) {
        pause->setCookGameScene(this);
        addChild(pause, kZPause, kTagPause);
    }
}

// This layer, the play layer and the remove logic are paused one by one, and resumeGame resumes
// the same three. The cells are handed to the pool here, at each pause, because leaveLevel does
// not do it itself.
void CookGameScene::PauseGame() {
    engine::AudioEngine::pauseBackgroundMusic();
    pause();
    if (m_gameLayer) m_gameLayer->pause();
    if (m_mapLayer && m_mapLayer->getRemoveLogic()) m_mapLayer->getRemoveLogic()->pause();
    handCellsToPool();
    CookUserData::sharedUserData()->EndGameState(1);
}

void CookGameScene::handCellsToPool() {
    MyArmaturePool* pool = MyArmaturePool::SharedArmaturePool();
    // Emptied first, even without a board, so that pausing twice does not list a cell twice. Empty
    // places in the two matrices are skipped below.
    pool->clearRemoveList();
    if (!m_mapLayer) return;
    for (CookGrid* cell : m_mapLayer->getGridMatrix())
        if (cell) pool->pushGameGridRemove(cell);
    for (CookGameSubjoin* overlay : m_mapLayer->getSubjoinMatrix())
        if (overlay) pool->pushGameSubjoinRemove(overlay);
}

void CookGameScene::resumeGame() {
    CookSoundController::shareSoundController()->backgroundSound(CookSoundController::kGameMusic, true);
    resume();
    if (m_gameLayer) m_gameLayer->resume();
    if (m_mapLayer && m_mapLayer->getRemoveLogic()) m_mapLayer->getRemoveLogic()->resume();
}

// Takes a function instead of a finished scene, so that the next screen can be built after the
// teardown. If the function is empty or yields null, the failure is logged and no scene is
// replaced.
void CookGameScene::leaveLevel(const NextScene& next) {
    // A second button or a repeated tap must not run the teardown again or replace the scene
    // twice. The flag is never reset, as a scene is left only once.
    if (m_leaving) return;
    m_leaving = true;
    // Nothing of this level runs again, though it stays on the stage until the next frame.
    unscheduleUpdate();
    pause();
    if (m_gameLayer) m_gameLayer->pause();
    if (m_mapLayer) {
        m_mapLayer->pause();
        if (m_mapLayer->getRemoveLogic()) m_mapLayer->getRemoveLogic()->pause();
        if (m_mapLayer->getMaskNode()) m_mapLayer->getMaskNode()->setVisible(false);
    }
    // The pool lets go of its objects while the board's matrices still exist; the matrices are
    // released next, and only then may the next scene be built.
    MyArmaturePool::SharedArmaturePool()->deleteArmature();
    if (m_mapLayer) m_mapLayer->releaseMatrices();
    engine::Scene* scene = next ? next() : nullptr;
    if (!scene) {
        engine::Log::error("the screen after level %d cannot be shown", m_level);
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
}

void CookGameScene::leaveThroughLoading(bool again) {
    // Both flags are set before leaveLevel, because the loading scene is built inside that call.
    CookConfigData::isShowGiftLayer = again;
    CookConfigData::isShowGameOrLevel = false;
    leaveLevel(CookNavigation::loadingScene);
    CookSoundController::shareSoundController()->backgroundSound(CookSoundController::kMenuMusic, true);
}

// --- the board's reports ---

void CookGameScene::GameMove() {
    ++m_reports.moves;
    if (m_gameLayer) m_gameLayer->GameMove();
}

void CookGameScene::RemoveObj(CookGameObj* piece) {
    if (!piece) return;
    // Key and score are copied at once, so the record does not depend on the piece living on. The
    // two lists grow together: the same index means the same piece, and totalScore adds up the
    // second.
    m_reports.removedObjs.push_back(piece->getKind().key);
    m_reports.removedScores.push_back(piece->getScore());
    if (m_gameLayer) m_gameLayer->RemoveObj(piece);
}

void CookGameScene::RemoveGrid(CookGrid* cell) {
    if (!cell) return;
    // One entry for each report, so a cell that reports twice is listed twice, with the key it had
    // each time.
    m_reports.removedGrids.push_back(cell->getKind().key);
    if (m_gameLayer) m_gameLayer->RemoveGrid(cell);
}

void CookGameScene::addTime() {
    ++m_reports.timeBonuses;
    if (m_gameLayer) m_gameLayer->addTime();
}

void CookGameScene::addTimeAnim(engine::Vec2 point) {
    m_reports.timeAnimPoints.push_back(point);
    if (m_gameLayer) m_gameLayer->addTimeAnim(point);
}

void CookGameScene::toRemoveExistingSkill() {
    ++m_reports.existingSkillRequests;
    if (m_gameLayer) m_gameLayer->RemoveExistingSkill();
}

// --- the buy-prop dialog ---

void CookGameScene::showBuyPropDialog(CookPropsSprite* button) {
    // One dialog at a time. While it is up, its tag makes onTouchBegan refuse board touches and
    // isScreenUp block the pause screen.
    if (!button || getChildByTag(kTagBuyProp)) return;
    if (CookBuyToolLayer* dialog = CookBuyToolLayer::scene(button)) {
        dialog->setGameScene(this);
        addChild(dialog, kZBuyProp, kTagBuyProp);
    }
}

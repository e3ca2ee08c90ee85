#include "Classes/play/CookGameScene.h"

#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"

int CookGameScene::Reports::totalScore() const {
    int total = 0;
    for (int score : removedScores) total += score;
    return total;
}

CookGameScene* CookGameScene::create() {
    CookGameScene* scene = new CookGameScene;
    scene->setTag(kTag);
    return engine::autoreleased(scene);
}

void CookGameScene::setMapLayer(CookMapLayer* board) {
    if (m_mapLayer) removeChild(m_mapLayer);
    m_mapLayer = board;
    if (!board) return;
    addChild(board);
    board->SetGameScene(this);
}

void CookGameScene::gameStart() {
    setTouchEnabled(true);
    scheduleUpdate();
}

void CookGameScene::update(float dt) {
    if (m_mapLayer) m_mapLayer->update(dt);
}

bool CookGameScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    return m_mapLayer && m_mapLayer->TouchBegan(touch, event);
}

void CookGameScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (m_mapLayer) m_mapLayer->TouchMoved(touch, event);
}

void CookGameScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_mapLayer) m_mapLayer->TouchEnded(touch, event);
}

void CookGameScene::GameMove() {
    ++m_reports.moves;
}

void CookGameScene::RemoveObj(CookGameObj* piece) {
    if (!piece) return;
    m_reports.removedObjs.push_back(piece->getKind().key);
    m_reports.removedScores.push_back(piece->getScore());
}

void CookGameScene::RemoveGrid(CookGrid* cell) {
    if (!cell) return;
    m_reports.removedGrids.push_back(cell->getKind().key);
}

void CookGameScene::addTime() {
    ++m_reports.timeBonuses;
}

void CookGameScene::addTimeAnim(engine::Vec2 point) {
    m_reports.timeAnimPoints.push_back(point);
}

void CookGameScene::toRemoveExistingSkill() {
    ++m_reports.existingSkillRequests;
}

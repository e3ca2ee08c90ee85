#include "Classes/board/CookMapLayer.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <rapidjson/document.h>

#include "Classes/app/CookUserData.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMoveLogic.h"
#include "Classes/board/CookPropsSprite.h"
#include "Classes/board/CookRemoveLogic.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kPropPanelImage = "UI/Cookgame/Cook_ui_panel_3.png";
constexpr const char* kBackgroundImage = "mainBG/Game.jpg";
// Effect export files every board needs besides those of its kinds.
constexpr const char* kEffectFiles[] = {
    "tx_Effects/tx_skillAnimation/tx_skillAnimation.ExportJson",
    "tx_Effects/tx_Light_skill/tx_Light_skill.ExportJson",
    "tx_Effects/tx_daoju_chuizi/tx_daoju_chuizi.ExportJson",
    "tx_Effects/tx_daoju_pingzi/tx_daoju_pingzi.ExportJson",
    "tx_Effects/tx_daoju_chanzi/tx_daoju_chanzi.ExportJson",
    "tx_Effects/tx_daoju_daodan/tx_daoju_daodan.ExportJson",
};
// Height of the band above the board, and the gap between the board and the prop bar.
constexpr float kTopBand = 250.0f;
constexpr float kPanelGap = 40.0f;
// The board is always laid out for this many columns, whatever its width.
constexpr int kFrameColumns = 8;
// Colour-ball gifts placed at start-up, at most.
constexpr int kMaxColourGifts = 3;
// A random piece that keeps forming lines is drawn again at most this often; then it stays. (A level
// whose spawn weights allow no piece that fits would otherwise never start.)
constexpr int kMaxRedraws = 64;
// The gift letters of GameGiftCondType 0 … 5.
constexpr const char* kGiftKinds[] = {"A", "B", "C", "D", "E", "F"};

double uniform() {
    return engine::Director::getInstance()->getRandom().uniform();
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Export files that failed once are not tried (and reported) again by later boards.
std::set<std::string>& failedArmatureFiles() {
    static std::set<std::string> files;
    return files;
}

void registerArmatureFile(const std::string& file) {
    if (file.empty() || file == "N") return;
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    if (manager->isFileRegistered(file) || failedArmatureFiles().count(file)) return;
    if (!manager->addArmatureFileInfo(file)) failedArmatureFiles().insert(file);
}

}  // namespace

CookMapLayer* CookMapLayer::create(int level) {
    CookMapLayer* layer = new CookMapLayer;
    if (!layer->init(level)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

CookMapLayer::~CookMapLayer() = default;

bool CookMapLayer::init(int level) {
    m_level = level;
    // 1. No prop selected.
    m_selectedProp = 0;
    m_propIcon = nullptr;
    m_propBusy = false;

    // 2. The level. A file the loader refused leaves the previous level's data in place: never build
    // from those.
    CookLevelData* data = CookLevelData::getInstance();
    if (!data->InitLveleData(level)) {
        engine::Log::error("the board of level %d is not built: %s", level,
                           data->getLoadResult().describe().c_str());
        return false;
    }
    const int width = static_cast<int>(data->GetViewSize().width);
    const int height = static_cast<int>(data->GetViewSize().height);
    const std::size_t cells = static_cast<std::size_t>(std::max(0, width) * std::max(0, height));
    if (width < 1 || height < 1 || data->tiles.size() != cells || data->pieces.size() != cells ||
        data->subjoin.size() != cells) {
        engine::Log::error("the board of level %d is not built: %s: its layers do not match its %d x %d size",
                           level, CookLevelData::levelPath(level).c_str(), width, height);
        return false;
    }
    CookGameObjData::SharedGameObjData()->initData();
    CookGridData::SharedGridData()->initData();
    CookGameSubjoinData::SharedGameSubjoinData()->initData();
    ActionData::SharedActionData()->initData();

    // 3. Lost attempts make actions likelier.
    CookUserData* user = CookUserData::sharedUserData();
    user->SetAddProbability(user->getLevelLoseTimes(level));

    // 4.-5.
    registerArmatureFiles();
    buildPropPanel();

    // 6.-7.
    m_width = width;
    m_height = height;
    InitMatrix();

    // 8. The background shows only through the mask, around the board.
    const engine::Size win = visibleSize();
    m_background = engine::Sprite::create(kBackgroundImage);
    m_background->setPosition(win.width / 2, win.height / 2);
    m_background->setScale(win.width / 720.0f, win.height / 1280.0f);

    // 9.
    mask();
    return true;
}

void CookMapLayer::registerArmatureFiles() {
    for (const OBJ& kind : CookGameObjData::SharedGameObjData()->GetOBJData())
        if (kind.key != "Z") registerArmatureFile(kind.armatureFile);
    for (const Grid& kind : CookGridData::SharedGridData()->GetGridData())
        registerArmatureFile(kind.armatureFile);
    for (const Subjoin& kind : CookGameSubjoinData::SharedGameSubjoinData()->GetGameSubjoinData())
        registerArmatureFile(kind.armatureFile);
    for (const ObjAction& action : ActionData::SharedActionData()->GetActionData())
        registerArmatureFile(action.armatureFile);
    for (const char* file : kEffectFiles) registerArmatureFile(file);
}

void CookMapLayer::buildPropPanel() {
    const engine::Size win = visibleSize();
    m_propPanel = engine::Sprite::create(kPropPanelImage);
    m_propPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size bar = m_propPanel->getContentSize();
    m_propPanel->setPosition(win.width / 2, bar.height / 2);
    addChild(m_propPanel, kZPropPanel, kTagPropPanel);
    const engine::Vec2 places[4] = {
        {bar.width * 0.25f, bar.height * 0.65f + 10},
        {bar.width * 0.47f, bar.height * 0.65f},
        {bar.width * 0.67f, bar.height * 0.65f + 5},
        {bar.width * 0.88f, bar.height * 0.65f + 10},
    };
    for (int type = 1; type <= 4; ++type) {
        CookPropsSprite* button = CookPropsSprite::create(type);
        button->setPosition(places[type - 1]);
        m_propPanel->addChild(button);
    }
}

engine::Vec2 CookMapLayer::positionOfItem(int row, int col) {
    const engine::Size win = visibleSize();
    float panelTop = 0;
    if (m_propPanel) panelTop = m_propPanel->getPositionY() + m_propPanel->getContentSize().height / 2;
    const float available = win.height - kTopBand - (panelTop + kPanelGap);
    m_cellSize = std::min(available, win.width) / kFrameColumns;
    const float x = (win.width - kFrameColumns * m_cellSize) / 2 + m_cellSize * col + m_cellSize / 2;
    const float y = win.height - kTopBand - (m_cellSize * row + m_cellSize / 2);
    return engine::Vec2(x, y);
}

// --- grids ---

CookGameObj* CookMapLayer::getObj(int row, int col) const {
    if (!isInside(row, col) || m_objs.empty()) return nullptr;
    return m_objs[indexOf(row, col)];
}

void CookMapLayer::setObj(int row, int col, CookGameObj* piece) {
    if (isInside(row, col) && !m_objs.empty()) m_objs[indexOf(row, col)] = piece;
}

CookGrid* CookMapLayer::getGrid(int row, int col) const {
    if (!isInside(row, col) || m_grids.empty()) return nullptr;
    return m_grids[indexOf(row, col)];
}

void CookMapLayer::setGrid(int row, int col, CookGrid* cell) {
    if (isInside(row, col) && !m_grids.empty()) m_grids[indexOf(row, col)] = cell;
}

CookGameSubjoin* CookMapLayer::getSubjoin(int row, int col) const {
    if (!isInside(row, col) || m_subjoins.empty()) return nullptr;
    return m_subjoins[indexOf(row, col)];
}

void CookMapLayer::setSubjoin(int row, int col, CookGameSubjoin* overlay) {
    if (isInside(row, col) && !m_subjoins.empty()) m_subjoins[indexOf(row, col)] = overlay;
}

bool CookMapLayer::isPlayable(int row, int col) const {
    CookGrid* cell = getGrid(row, col);
    return cell && !cell->getIsNull();
}

// --- building ---

void CookMapLayer::InitMatrix() {
    CookLevelData* level = CookLevelData::getInstance();
    const int cells = m_width * m_height;

    // The cell size comes from the layout: known before the first object is scaled by it.
    positionOfItem(0, 0);

    // 1. Cells.
    m_grids.assign(cells, nullptr);
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            const int i = indexOf(row, col);
            CookGrid* cell =
                CookGrid::create(row, col, CookGridData::SharedGridData()->GetGridByKey(level->tiles[i]));
            cell->SetMapLayer(this);
            cell->setPosition(positionOfItem(row, col));
            addChild(cell, kZCell);
            m_grids[i] = cell;
        }
    // 2. Borders, once every cell exists.
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            CookGrid* cell = m_grids[indexOf(row, col)];
            cell->createCorner(row, col);
            if (cell->getKind().isBarrier == "Y") cell->createPiece(row, col);
        }

    // 3.-8.
    buildPieces();
    buildSubjoins();

    // 9. The play mode.
    m_playMode = RemoveSwap;
    m_removeLogic = CookRemoveLogic::create(RemoveSwap, this);
    addChild(m_removeLogic);

    // 10.
    startWithoutChains();

    // 11. Gravity.
    m_moveLogic = CookMoveLogic::create(this);
    addChild(m_moveLogic);

    // 12.
    placeLateGifts();
}

void CookMapLayer::readTutorialExclusions(std::vector<bool>& excluded) {
    if (!CookTutorialManager::getInstance()->isHasToutorial(m_level)) return;
    char file[64];
    std::snprintf(file, sizeof file, "DocJSON/tutorial_%04d.json", m_level);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(file)) return;
    const std::string text = files.getStringFromFile(file);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.c_str(),
                                                                                        text.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::Log::error("%s: not a tutorial script (not a JSON object); no cell is kept free of gifts",
                           file);
        return;
    }
    auto steps = document.FindMember("steps");
    if (steps == document.MemberEnd() || !steps->value.IsArray() || steps->value.Empty()) return;
    const rapidjson::Value& first = steps->value[0];
    if (!first.IsObject()) return;
    auto rows = first.FindMember("disabledGemsArray");
    if (rows == first.MemberEnd()) return;
    if (!rows->value.IsArray()) {
        engine::Log::error("%s: steps[0].disabledGemsArray must be an array of strings; no cell is kept free",
                           file);
        return;
    }
    // Rows and characters beyond the board mark nothing.
    const rapidjson::Value& list = rows->value;
    for (rapidjson::SizeType row = 0; row < list.Size() && static_cast<int>(row) < m_height; ++row) {
        if (!list[row].IsString()) continue;
        const std::string line(list[row].GetString(), list[row].GetStringLength());
        for (int k = 0; k < static_cast<int>(line.size()) && k < m_width; ++k) {
            if (line[k] == 'x')
                excluded[indexOf(static_cast<int>(row), k)] = false;
            else if (line[k] == '0' || line[k] == '1')
                excluded[indexOf(static_cast<int>(row), k)] = true;
        }
    }
}

void CookMapLayer::buildPieces() {
    CookLevelData* level = CookLevelData::getInstance();
    const int cells = m_width * m_height;

    // 3. The gift bookkeeping holds one entry per cell (never fewer than a full board).
    m_objs.assign(cells, nullptr);
    std::vector<bool> excluded(std::max(cells, kMaxCells), false);
    std::vector<int> candidates;
    candidates.reserve(std::max(cells, kMaxCells));

    // 4.
    readTutorialExclusions(excluded);

    // 5. Colour-ball candidates: random pieces on playable cells that the tutorial keeps free.
    for (int i = 0; i < cells; ++i)
        if (level->pieces[i] == CookGameObj::kRandomCode && !excluded[i] && !m_grids[i]->getIsNull())
            candidates.push_back(i);

    // 6. The picks; only a pick equal to the one just before is drawn again.
    int picks[kMaxColourGifts];
    int pickCount = 0;
    if (CookConfigData::GameGiftSkillType == 4 && !candidates.empty()) {
        const int n = static_cast<int>(candidates.size());
        pickCount = std::min({CookConfigData::GameGiftCount, n, kMaxColourGifts});
        for (int k = 0; k < pickCount; ++k) {
            int pick;
            do {
                pick = candidates[static_cast<int>(uniform() * n)];
            } while (k > 0 && n > 1 && pick == picks[k - 1]);
            picks[k] = pick;
        }
    }

    // 7. The pieces.
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            const int i = indexOf(row, col);
            const std::string& written = level->pieces[i];
            if (written == " " || written == "Z" || m_grids[i]->getIsNull()) continue;
            bool colourGift = false;
            if (CookConfigData::GameGiftSkillType == 4 && CookConfigData::GameCanGift) {
                if (CookConfigData::GameGiftCount < 1) {
                    CookConfigData::GameCanGift = false;
                } else if (std::find(picks, picks + pickCount, i) != picks + pickCount) {
                    colourGift = true;
                    --CookConfigData::GameGiftCount;
                }
            }
            const std::string code = colourGift ? std::string(CookGameObj::kColourBallKind) : written;
            CookGameObj* piece = CookGameObj::create(row, col, code, true);
            piece->SetMapLayer(this);
            piece->setPosition(positionOfItem(row, col));
            if (code == CookGameObj::kColourBallKind) piece->ChangeObjSkillType(SkillCaiqiu);
            addChild(piece, kZPiece);
            m_objs[i] = piece;
        }
}

void CookMapLayer::buildSubjoins() {
    CookLevelData* level = CookLevelData::getInstance();
    m_subjoins.assign(m_width * m_height, nullptr);
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            const int i = indexOf(row, col);
            const std::string& code = level->subjoin[i];
            if (code == CookGameSubjoin::kNoOverlay || m_grids[i]->getIsNull()) continue;
            CookGameSubjoin* overlay = CookGameSubjoin::create(row, col, code);
            overlay->SetMapLayer(this);
            overlay->setPosition(positionOfItem(row, col));
            addChild(overlay, kZOverlay);
            m_subjoins[i] = overlay;
        }
}

void CookMapLayer::startWithoutChains() {
    CookLevelData* level = CookLevelData::getInstance();
    std::vector<CookGameObj*> horizontal, vertical;
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < m_height; ++row)
            for (int col = 0; col < m_width; ++col) {
                const int i = indexOf(row, col);
                CookGameObj* piece = m_objs[i];
                // Fixed pieces written in the level keep their places, lines or not.
                if (!piece || level->pieces[i] != CookGameObj::kRandomCode) continue;
                horizontal.clear();
                vertical.clear();
                m_removeLogic->getColChain(piece, horizontal);
                m_removeLogic->getRowChain(piece, vertical);
                if (std::max(horizontal.size(), vertical.size()) <= 2) continue;
                m_objs[i] = nullptr;
                discardObj(piece);
                int redraws = 0;
                while (resetObj(row, col)) {
                    if (++redraws == kMaxRedraws) {
                        engine::Log::warning(
                            "%s: no spawn kind fits at row %d col %d without a line; one stays",
                            CookLevelData::levelPath(m_level).c_str(), row, col);
                        placeNewObj(row, col, CookGameObj::kRandomCode);
                        break;
                    }
                }
            }
}

void CookMapLayer::placeLateGifts() {
    if (!CookConfigData::GameCanGift || CookConfigData::GameGiftSkillType == 4) return;
    const int cond = CookConfigData::GameGiftCondType;
    const std::string letter = cond >= 0 && cond < 6 ? kGiftKinds[cond] : "";
    std::vector<CookGameObj*> list;
    for (CookGameObj* piece : m_objs)
        if (piece && piece->getKind().key == letter) list.push_back(piece);
    if (list.empty()) {
        CookConfigData::GameInitGiftFinish = true;
        return;
    }
    // Distinct indexes into the list; slots not drawn hold 100, which matches no index.
    constexpr int kNoIndex = 100;
    int drawn[kMaxColourGifts] = {kNoIndex, kNoIndex, kNoIndex};
    const int n = static_cast<int>(list.size());
    const int count = std::min({CookConfigData::GameGiftCount, n, kMaxColourGifts});
    for (int k = 0; k < count; ++k) {
        int index;
        do {
            index = static_cast<int>(uniform() * n);
        } while (std::find(drawn, drawn + k, index) != drawn + k);
        drawn[k] = index;
    }
    for (int index = 0; index < n; ++index) {
        if (std::find(drawn, drawn + kMaxColourGifts, index) == drawn + kMaxColourGifts) continue;
        if (CookConfigData::GameGiftCount < 1) break;
        switch (CookConfigData::GameGiftSkillType) {
            case 1:
                list[index]->ChangeObjSkillType(SkillH);
                break;
            case 2:
                list[index]->ChangeObjSkillType(SkillV);
                break;
            case 3:
                list[index]->ChangeObjSkillType(SkillX);
                break;
            default:
                break;
        }
        --CookConfigData::GameGiftCount;
    }
    if (CookConfigData::GameGiftCount > 0) {
        CookConfigData::GameInitGiftFinish = true;
    } else {
        CookConfigData::GameCanGift = false;
        CookConfigData::GameInitGiftFinish = false;
    }
}

CookGameObj* CookMapLayer::placeNewObj(int row, int col, const std::string& code) {
    CookGameObj* piece = CookGameObj::create(row, col, code, true);
    piece->SetMapLayer(this);
    piece->setPosition(positionOfItem(row, col));
    addChild(piece, kZPiece);
    setObj(row, col, piece);
    return piece;
}

void CookMapLayer::discardObj(CookGameObj* piece) {
    // The body goes back to the pool at once: the piece never showed.
    if (MyArmature* body = piece->getBody()) {
        body->stop();
        MyArmaturePool::SharedArmaturePool()->pushChange(body);
    }
    removeChild(piece);
}

bool CookMapLayer::resetObj(int row, int col) {
    CookGameObj* piece = placeNewObj(row, col, CookGameObj::kRandomCode);
    std::vector<CookGameObj*> horizontal, vertical;
    m_removeLogic->getColChain(piece, horizontal);
    m_removeLogic->getRowChain(piece, vertical);
    if (std::max(horizontal.size(), vertical.size()) < 3) return false;
    setObj(row, col, nullptr);
    discardObj(piece);
    return true;
}

void CookMapLayer::mask() {
    const engine::Size win = visibleSize();
    m_maskNode = engine::ClippingNode::create();
    addChild(m_maskNode, kZMask);
    if (m_background) m_maskNode->addChild(m_background);

    // Two throw-away trees: the playable cells, and every cell with its border.
    engine::Node* floor = engine::Node::create();
    engine::Node* borders = engine::Node::create();
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            const Grid& kind = m_grids[indexOf(row, col)]->getKind();
            if (kind.isBarrier == "N") {
                CookGrid* cell = CookGrid::create(row, col, kind);
                cell->SetMapLayer(this);
                cell->setPosition(positionOfItem(row, col));
                floor->addChild(cell);
            }
            CookGrid* framed = CookGrid::create(row, col, kind);
            framed->SetMapLayer(this);
            framed->setPosition(positionOfItem(row, col));
            framed->createCorner(row, col);
            if (kind.isBarrier == "Y") framed->createPiece(row, col);
            borders->addChild(framed);
        }

    // A rendered texture shows upside down: turned by 180° and flipped across, it stands upright.
    auto render = [&](engine::Node* tree) {
        engine::RenderTexture* target =
            engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        target->beginWithClear(0, 0, 0, 0);
        target->visitNode(tree);
        target->end();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(target->getTexture());
        sprite->setPosition(win.width / 2, win.height / 2);
        sprite->setRotation(180);
        sprite->setFlippedX(true);
        return sprite;
    };
    m_maskNode->setStencil(render(floor));
    m_maskNode->setInverted(true);
    m_maskNode->setAlphaThreshold(0);
    m_maskNode->addChild(render(borders));
}

// --- frames and touches ---

void CookMapLayer::update(float dt) {
    if (!m_removeLogic) return;
    if (!m_removeLogic->getIsShuffle() && m_moveLogic) m_moveLogic->CheckMove();
    m_removeLogic->update(dt);
    MyArmaturePool::SharedArmaturePool()->upstate();
}

bool CookMapLayer::propButtonContains(engine::Node* button, engine::Vec2 point) const {
    const engine::Size win = visibleSize();
    const engine::Size bar = m_propPanel->getContentSize();
    const engine::Size size = button->getContentSize();
    const float scale = button->getScale();
    const float x = m_propPanel->getPositionX() - bar.width / 2 + button->getPositionX() -
                    size.width * scale / 2 + (win.width - 720) / 2;
    const float y = m_propPanel->getPositionY() - size.height * scale / 2;
    return engine::Rect(x, y, size.width * scale, size.height * scale + 50).containsPoint(point);
}

bool CookMapLayer::TouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!m_removeLogic || !m_removeLogic->TouchBegan(touch, event)) return false;
    if (m_propPanel) {
        for (engine::Node* button : m_propPanel->getChildren())
            if (propButtonContains(button, touch->getLocation())) {
                // The prop itself (aim and effect) belongs to the props, which the board has not yet.
                break;
            }
    }
    return true;
}

void CookMapLayer::TouchMoved(engine::Touch* touch, engine::Event* event) {
    if (m_propIcon) return;
    if (m_removeLogic) m_removeLogic->TouchMoved(touch, event);
}

void CookMapLayer::TouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_propIcon) {
        m_selectedProp = 0;
        m_propIcon->removeFromParent();
        m_propIcon = nullptr;
    }
    if (m_removeLogic) m_removeLogic->TouchEnded(touch, event);
}

// --- reports ---

void CookMapLayer::GameMove() {
    if (m_gameScene) m_gameScene->GameMove();
}

void CookMapLayer::RemoveObj(CookGameObj* piece) {
    if (m_gameScene) m_gameScene->RemoveObj(piece);
}

void CookMapLayer::RemoveGrid(CookGrid* cell) {
    if (m_gameScene) m_gameScene->RemoveGrid(cell);
}

void CookMapLayer::addTime() {
    if (m_gameScene) m_gameScene->addTime();
}

void CookMapLayer::addTimeAnim(engine::Vec2 point) {
    if (m_gameScene) m_gameScene->addTimeAnim(point);
}

void CookMapLayer::toRemoveExistingSkill() {
    if (m_gameScene) m_gameScene->toRemoveExistingSkill();
}

void CookMapLayer::showRemove(CookGameObj* piece) {
    if (!piece) return;
    const std::string& name = piece->getKind().armatureName;
    MyArmaturePool* pool = MyArmaturePool::SharedArmaturePool();
    MyArmature* effect = pool->getNewMyArmatureByKey(name);
    if (!effect) {
        effect = MyArmature::create(name);
        if (!effect) return;  // no art for this kind: nothing to show
        effect->setIsRemove(true);
        pool->pushRemoveChange(effect);
    }
    engine::Node* holder = engine::Node::create();
    addChild(holder, kZRemoveEffect, kTagRemoveHolder);
    if (effect->getParent()) effect->removeFromParentAndCleanup(false);
    holder->addChild(effect);
    effect->setVisible(true);
    effect->setKey(name);
    effect->setIsUse(true);
    effect->setPosition(piece->getPosition());
    effect->setMovementListener(
        [](engine::Armature* armature, engine::Armature::MovementEvent event, const std::string&) {
            if (event == engine::Armature::MovementEvent::Complete)
                MyArmaturePool::SharedArmaturePool()->pushRemoveedChange(static_cast<MyArmature*>(armature));
        });
    if (!MyArmature::playMovement(effect, piece->getKind().animName + "_Remove"))
        pool->pushRemoveedChange(effect);
}

// --- lifetime ---

void CookMapLayer::releaseMatrices() {
    m_grids.clear();
    m_objs.clear();
    m_subjoins.clear();
}

void CookMapLayer::onExit() {
    engine::Layer::onExit();
    releaseMatrices();
}

/*
 * Builds a level's board and runs its frames, touches and props. init loads and checks the level,
 * then InitMatrix fills three parallel grids (cells, pieces, overlays) that share one index and
 * hold plain pointers to children of the layer. Touches go to the remove logic unless a prop icon
 * is being dragged; a drop on a piece starts an effect that runs through delayed callbacks and
 * ends in propRemove. m_propBusy bars a second prop until the running effect lets go of it, and
 * m_propTarget keeps a target alive between steps. onExit empties the grids.
 */
#include "Classes/board/CookMapLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookBoardMask.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMeteor.h"
#include "Classes/board/CookMoveLogic.h"
#include "Classes/board/CookMoveMode.h"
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
#include "engine/base/Retained.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/time/Actions.h"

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

// Callers multiply this by a list size and cut off the fraction to get an index, so they rely on
// the result staying below 1.
double uniform() {
    return engine::Director::getInstance()->getRandom().uniform();
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Export files that failed once are not tried (and reported) again by later boards of the same
// data folder; another folder (a test's, a tool's) gets its own try.
std::set<std::string>& failedArmatureFiles() {
    static std::set<std::string> files;
    return files;
}
// The newline keeps the two parts apart: without it, root "a" with file "bc" and root "ab" with
// file "c" would share one key.
std::string failureKey(const std::string& file) {
    return engine::FileUtils::getInstance().getResourceRoot() + '\n' + file;
}

}  // namespace

// An empty name and "N" both mean that the kind has no export file. The table name serves the
// error text alone. A file that is refused or fails to load is remembered and does not stop the
// board from being built.
void CookMapLayer::registerArmatureFile(const std::string& file, const char* table) {
    if (file.empty() || file == "N") return;
    std::string why;
    if (!engine::FileUtils::isDataPath(file, why)) {
        // insert reports true for a new key only, so a bad path named by several records is logged
        // once.
        if (failedArmatureFiles().insert(failureKey(file)).second)
            engine::Log::error("%s: armatureFile \"%s\" is %s; not loaded", table, file.c_str(), why.c_str());
        return;
    }
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    // Tables may name the same file many times; both tests keep a repeat from being loaded again.
    if (manager->isFileRegistered(file) || failedArmatureFiles().count(failureKey(file))) return;
    if (!manager->addArmatureFileInfo(file)) failedArmatureFiles().insert(failureKey(file));
}

// A layer whose init fails has not been handed to anyone yet, so it is deleted directly. A
// finished one is autoreleased: the caller must add it to a parent or retain it to keep it.
CookMapLayer* CookMapLayer::create(int level) {
    CookMapLayer* layer = new CookMapLayer;
    if (!layer->init(level)) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// Gives back the reference taken by setPropTarget. After onExit the pointer is already null; this
// covers a layer that is destroyed without having left a scene.
CookMapLayer::~CookMapLayer() {
    if (m_propTarget) m_propTarget->release();
}

// The order counts. The level is checked before any child is made, the tables are loaded before
// their armature files are registered, and the prop panel stands before InitMatrix because
// positionOfItem measures from the panel's top edge.
bool CookMapLayer::init(int level) {
    m_level = level;
    // No prop selected.
    m_selectedProp = nullptr;
    m_propIcon = nullptr;
    m_propBusy = false;
    setPropTarget(nullptr);

    // The level. A file the loader refused leaves the previous level's data in place: never build
    // from those.
    CookLevelData* data = CookLevelData::getInstance();
    if (!data->InitLveleData(level)) {
        engine::Log::error("the board of level %d is not built: %s", level,
                           data->getLoadResult().describe().c_str());
        return false;
    }
    const int width = static_cast<int>(data->GetViewSize().width);
    const int height = static_cast<int>(data->GetViewSize().height);
    // Negative sizes are clamped first, since -3 x -2 would otherwise give a plausible 6. All
    // three layers are later read with one index, so each needs exactly width * height entries: an
    // 8 x 9 level needs 72.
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

    // Lost attempts make actions likelier.
    CookUserData* user = CookUserData::sharedUserData();
    user->SetAddProbability(user->getLevelLoseTimes(level));

    // A gift drawn in another level's gift box (the player backed out of it) is not this level's:
    // its colour was drawn from that level's kinds.
    if (CookConfigData::GameGiftLevel != 0 && CookConfigData::GameGiftLevel != level) {
        // Reached only for a gift level that is set and differs from this one; with GameGiftLevel
        // 0 the gift is kept.
        engine::Log::info("level %d starts without the gift drawn for level %d", level,
                          CookConfigData::GameGiftLevel);
        CookConfigData::dropGift();
    }

    registerArmatureFiles();
    buildPropPanel();

    m_width = width;
    m_height = height;
    InitMatrix();

    // The background shows only through the mask, around the board.
    mask();
    return true;
}

// Reads all four tables, so they must have been loaded. The table name passed along tells a reader
// of the log where a bad path was written.
void CookMapLayer::registerArmatureFiles() {
    for (const OBJ& kind : CookGameObjData::SharedGameObjData()->GetOBJData())
        if (kind.key != "Z") registerArmatureFile(kind.armatureFile, "DocCSV/CookGameObj.csv");
    for (const Grid& kind : CookGridData::SharedGridData()->GetGridData())
        registerArmatureFile(kind.armatureFile, "DocCSV/CookGrid.csv");
    for (const Subjoin& kind : CookGameSubjoinData::SharedGameSubjoinData()->GetGameSubjoinData())
        registerArmatureFile(kind.armatureFile, "DocCSV/CookSubjoin.csv");
    for (const ObjAction& action : ActionData::SharedActionData()->GetActionData())
        registerArmatureFile(action.armatureFile, "DocCSV/CookAction.csv");
    for (const char* file : kEffectFiles) registerArmatureFile(file, "the effect list");
}

// The loop's type ties a button to its effect: moveSkill switches on the same 1 to 4. Places are
// fractions of the bar, measured from its lower left corner, so on a bar 720 wide the first button
// stands at x = 180.
void CookMapLayer::buildPropPanel() {
    const engine::Size win = visibleSize();
    m_propPanel = engine::Sprite::create(kPropPanelImage);
    m_propPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size bar = m_propPanel->getContentSize();
    // With a centred anchor, half the bar's height puts its lower edge on the bottom of the
    // screen.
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

// Gives a cell's centre and, as a side effect, sets m_cellSize. Row 0 is the top row. With 720 x
// 1280 visible and a panel top at 150, the height left is 1280 - 250 - 190 = 840, so the width
// decides: cells are 720 / 8 = 90 and cell (0, 0) is centred at (45, 985). At a height of 1000
// only 560 is left, cells shrink to 70 and a margin of 80 appears on each side.
engine::Vec2 CookMapLayer::positionOfItem(int row, int col) {
    const engine::Size win = visibleSize();
    float panelTop = 0;
    // The panel's position is its centre, so half its height is added to reach the top edge.
    // Without a panel the board may reach down to the gap alone.
    if (m_propPanel) panelTop = m_propPanel->getPositionY() + m_propPanel->getContentSize().height / 2;
    const float available = win.height - kTopBand - (panelTop + kPanelGap);
    m_cellSize = std::min(available, win.width) / kFrameColumns;
    const float x = (win.width - kFrameColumns * m_cellSize) / 2 + m_cellSize * col + m_cellSize / 2;
    const float y = win.height - kTopBand - (m_cellSize * row + m_cellSize / 2);
    return engine::Vec2(x, y);
}

// --- grids ---

void CookMapLayer::setObj(int row, int col, CookGameObj* piece) {
    // Writes the pointer and nothing else: adding the piece to the layer, or removing the one that
    // stood here, is up to the caller. Null empties the slot. The version goes up even when the
    // position was off the board, so a change of version does not prove that a slot changed.
    if (isInside(row, col) && !m_objs.empty()) m_objs[indexOf(row, col)] = piece;
    ++m_objsVersion;
}

void CookMapLayer::setGrid(int row, int col, CookGrid* cell) {
    // The grids can be empty while m_width and m_height still hold the old size, as after
    // releaseMatrices, so isInside alone would not protect the index.
    if (!isInside(row, col) || m_grids.empty()) return;
    m_grids[indexOf(row, col)] = cell;
    // A cell that turns into a hole or back changes the board's shape: the mask follows it.
    if (cell && !m_maskShape.empty() && m_maskShape[indexOf(row, col)] != !cell->getIsNull())
        m_maskStale = true;
}

void CookMapLayer::setSubjoin(int row, int col, CookGameSubjoin* overlay) {
    if (isInside(row, col) && !m_subjoins.empty()) m_subjoins[indexOf(row, col)] = overlay;
}

bool CookMapLayer::isPlayable(int row, int col) const {
    // A position without a cell counts the same as a hole.
    CookGrid* cell = getGrid(row, col);
    return cell && !cell->getIsNull();
}

// --- building ---

void CookMapLayer::InitMatrix() {
    // Each step leans on the one before. Pieces and overlays ask the cells whether they are holes,
    // startWithoutChains needs the remove logic to measure lines, and placeLateGifts comes last
    // because a redraw would throw away a piece that had already received its gift.
    CookLevelData* level = CookLevelData::getInstance();
    const int cells = m_width * m_height;

    // The cell size comes from the layout: known before the first object is scaled by it.
    positionOfItem(0, 0);

    // Cells.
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
    // Borders, once every cell exists.
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            CookGrid* cell = m_grids[indexOf(row, col)];
            cell->createCorner(row, col);
            if (cell->getKind().isBarrier == "Y") cell->createPiece(row, col);
        }

    buildPieces();
    buildSubjoins();

    // The play mode.
    m_playMode = RemoveSwap;
    m_removeLogic = CookRemoveLogic::create(RemoveSwap, this);
    addChild(m_removeLogic);

    startWithoutChains();

    // Gravity.
    m_moveLogic = CookMoveLogic::create(this);
    addChild(m_moveLogic);

    placeLateGifts();
}

// Marks the cells that gifts must leave alone. '0' and '1' exclude a cell, 'x' frees it, and
// another character changes nothing. With "0x1" as row 2, columns 0 and 2 are excluded and column
// 1 stays available.
void CookMapLayer::readTutorialExclusions(std::vector<bool>& excluded) {
    // Rows and characters beyond the board mark nothing.
    const std::vector<std::string> rows = CookTutorialManager::getInstance()->firstStepRows(m_level);
    for (int row = 0; row < static_cast<int>(rows.size()) && row < m_height; ++row) {
        const std::string& line = rows[row];
        for (int k = 0; k < static_cast<int>(line.size()) && k < m_width; ++k) {
            if (line[k] == 'x')
                excluded[indexOf(row, k)] = false;
            else if (line[k] == '0' || line[k] == '1')
                excluded[indexOf(row, k)] = true;
        }
    }
}

// Colour-ball gifts are chosen before any piece is made, because such a gift replaces the code the
// piece is created from. The other gift types change finished pieces and wait for placeLateGifts,
// which uses the exclusions gathered here.
void CookMapLayer::buildPieces() {
    CookLevelData* level = CookLevelData::getInstance();
    const int cells = m_width * m_height;

    // The gift bookkeeping holds one entry per cell (never fewer than a full board).
    m_objs.assign(cells, nullptr);
    ++m_objsVersion;
    m_giftExcluded.assign(std::max(cells, kMaxCells), false);
    // A reference, not a copy: the marks that readTutorialExclusions writes below are seen through
    // it.
    const std::vector<bool>& excluded = m_giftExcluded;
    std::vector<int> candidates;
    candidates.reserve(std::max(cells, kMaxCells));

    readTutorialExclusions(m_giftExcluded);

    // Colour-ball candidates: random pieces on playable cells that the tutorial keeps free.
    for (int i = 0; i < cells; ++i)
        if (level->pieces[i] == CookGameObj::kRandomCode && !excluded[i] && !m_grids[i]->getIsNull())
            candidates.push_back(i);

    // The picks; only a pick equal to the one just before is drawn again.
    int picks[kMaxColourGifts];
    // Only the first pickCount entries of picks are ever filled, so the search further down must
    // stop there as well.
    int pickCount = 0;
    if (CookConfigData::GameGiftSkillType == 4 && !candidates.empty()) {
        const int n = static_cast<int>(candidates.size());
        // The smallest of the gifts owned, the cells available and the array's size; with 5 gifts
        // and 2 candidates, two are drawn.
        pickCount = std::min({CookConfigData::GameGiftCount, n, kMaxColourGifts});
        for (int k = 0; k < pickCount; ++k) {
            int pick;
            do {
                // Scales the draw to a list index and looks up the cell: with n = 20 a draw of
                // 0.37 gives 7.4, cut to entry 7.
                pick = candidates[static_cast<int>(uniform() * n)];
            } while (k > 0 && n > 1 && pick == picks[k - 1]);
            picks[k] = pick;
        }
    }

    // The pieces.
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            const int i = indexOf(row, col);
            const std::string& written = level->pieces[i];
            // The slot stays null, which the rest of the board reads as a cell without a piece.
            if (written == " " || written == "Z" || m_grids[i]->getIsNull()) continue;
            bool colourGift = false;
            if (CookConfigData::GameGiftSkillType == 4 && CookConfigData::GameCanGift) {
                // The flag falls at the first piece after the gifts have run out. With one gift
                // placed on cell 12, the next piece made finds the count at 0 and switches
                // GameCanGift off.
                if (CookConfigData::GameGiftCount < 1) {
                    CookConfigData::GameCanGift = false;
                } else if (std::find(picks, picks + pickCount, i) != picks + pickCount) {
                    colourGift = true;
                    // Counted for each ball placed, not for each pick: picks of 5, 9 and 5 mark
                    // two cells and lower the count by two.
                    --CookConfigData::GameGiftCount;
                }
            }
            const std::string code = colourGift ? std::string(CookGameObj::kColourBallKind) : written;
            CookGameObj* piece = CookGameObj::create(row, col, code, true);
            piece->SetMapLayer(this);
            piece->setPosition(positionOfItem(row, col));
            // Applies to balls written in the level as well as to gifts.
            if (code == CookGameObj::kColourBallKind) piece->ChangeObjSkillType(SkillCaiqiu);
            addChild(piece, kZPiece);
            m_objs[i] = piece;
            // The slot is written directly here, without setObj, so the version has to be raised
            // by hand.
            ++m_objsVersion;
        }
}

// An overlay is made only on a playable cell. A code written over a hole is passed over and its
// slot stays null, so the cells must exist before this runs.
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

// Redraws random pieces until none of them stands in a line of three. The second pass looks again
// at cells that were checked before later ones changed, and gives a cell that kept its line after
// the last redraw another try.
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
                // Three or more in one direction make a line, the same limit that resetObj uses:
                // lengths 2 and 1 leave the piece alone, 3 and 1 replace it.
                if (std::max(horizontal.size(), vertical.size()) <= 2) continue;
                // The slot is emptied before the piece goes, so the grid never points at a piece
                // that may have been destroyed.
                m_objs[i] = nullptr;
                ++m_objsVersion;
                discardObj(piece);
                int redraws = 0;
                // resetObj answers true when it has already taken its piece away again, so the
                // slot is empty at each new round. After 64 such rounds placeNewObj fills it
                // without a test; leaving it out would leave a gap in the board.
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

// Turns pieces of one kind into skill pieces for gift types other than 4, which buildPieces has
// handled. GameGiftCondType picks the letter of the kind: condition 2 looks for pieces of kind
// "C".
void CookMapLayer::placeLateGifts() {
    if (!CookConfigData::GameCanGift || CookConfigData::GameGiftSkillType == 4) return;
    const int cond = CookConfigData::GameGiftCondType;
    const std::string letter = cond >= 0 && cond < 6 ? kGiftKinds[cond] : "";
    // The cells the tutorial's first lesson uses stay as it shows them, as for colour balls.
    std::vector<CookGameObj*> list;
    for (std::size_t i = 0; i < m_objs.size(); ++i)
        if (m_objs[i] && m_objs[i]->getKind().key == letter &&
            !(i < m_giftExcluded.size() && m_giftExcluded[i]))
            list.push_back(m_objs[i]);
    // With no piece to take the gift, the count and GameCanGift keep their values, and only
    // GameInitGiftFinish records that the start-up attempt is over.
    if (list.empty()) {
        CookConfigData::GameInitGiftFinish = true;
        return;
    }
    // Distinct indexes into the list; slots not drawn hold 100, which matches no index.
    constexpr int kNoIndex = 100;
    int drawn[kMaxColourGifts] = {kNoIndex, kNoIndex, kNoIndex};
    const int n = static_cast<int>(list.size());
    const int count = std::min({CookConfigData::GameGiftCount, n, kMaxColourGifts});
    // Each draw is compared with the k indexes before it. The loop ends because count is never
    // above n, so an unused index is left: with n = 3 the third draw repeats until it hits the one
    // remaining.
    for (int k = 0; k < count; ++k) {
        int index;
        do {
            index = static_cast<int>(uniform() * n);
        } while (std::find(drawn, drawn + k, index) != drawn + k);
        drawn[k] = index;
    }
    // Gifts are handed out in board order, not in the order drawn: for draws 7 and 2, piece 2
    // changes first.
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
    // Three gifts with two matching pieces leave one over, so GameCanGift stays on and
    // GameInitGiftFinish is set. Two gifts with two matches leave none, and both flags go off.
    if (CookConfigData::GameGiftCount > 0) {
        CookConfigData::GameInitGiftFinish = true;
    } else {
        CookConfigData::GameCanGift = false;
        CookConfigData::GameInitGiftFinish = false;
    }
}

// Makes the piece, places it, adds it to the layer and enters it in the grid. A piece already in
// the slot would be overwritten there but stay on screen, so the slot must be empty before the
// call.
CookGameObj* CookMapLayer::placeNewObj(int row, int col, const std::string& code) {
    CookGameObj* piece = CookGameObj::create(row, col, code, true);
    piece->SetMapLayer(this);
    piece->setPosition(positionOfItem(row, col));
    addChild(piece, kZPiece);
    setObj(row, col, piece);
    return piece;
}

// The caller clears the grid slot, since nothing here does. removeChild may destroy the piece, so
// its pointer must not be used after the call.
void CookMapLayer::discardObj(CookGameObj* piece) {
    // The body goes back to the pool at once: the piece never showed.
    if (MyArmature* body = piece->getBody()) {
        body->stop();
        MyArmaturePool::SharedArmaturePool()->pushChange(body);
    }
    removeChild(piece);
}

// Draws one random piece and tests it in place. False means that it fits and stays; true means
// that it formed a line and was removed, so the caller should draw again. It needs m_removeLogic.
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
    if (m_maskNode) return;
    m_maskNode = CookBoardMask::create();
    addChild(m_maskNode, kZMask);
    // Baked when first drawn: by then the scene has loaded all it draws, so the pictures it shares
    // go to the renderer once.
    m_maskStale = true;
}

// Renders everything around the playable area into one picture. It works from the cells' kinds and
// builds fresh nodes, since the live cells already have this layer as their parent and a node can
// have only one.
void CookMapLayer::bakeMask() {
    m_maskStale = false;
    const engine::Size win = visibleSize();
    // Throw-away trees: the playable cells, and the background with every cell and its border.
    engine::Node* floor = engine::Node::create();
    engine::Node* borders = engine::Node::create();
    // Records the shape this picture is made for; setGrid compares later cells with it to see
    // whether the picture is out of date.
    m_maskShape.assign(m_grids.size(), false);
    for (int row = 0; row < m_height; ++row)
        for (int col = 0; col < m_width; ++col) {
            const Grid& kind = m_grids[indexOf(row, col)]->getKind();
            // "N" cells cut the opening and are marked playable. Every kind still goes into the
            // border tree below, but only "Y" cells get the inner border of a hole.
            if (kind.isBarrier == "N") {
                CookGrid* cell = CookGrid::create(row, col, kind);
                cell->SetMapLayer(this);
                cell->setPosition(positionOfItem(row, col));
                floor->addChild(cell);
                m_maskShape[indexOf(row, col)] = true;
            }
            CookGrid* framed = CookGrid::create(row, col, kind);
            framed->SetMapLayer(this);
            framed->setPosition(positionOfItem(row, col));
            framed->createCorner(row, col);
            if (kind.isBarrier == "Y") framed->createPiece(row, col);
            borders->addChild(framed);
        }
    engine::Sprite* background = engine::Sprite::create(kBackgroundImage);
    background->setPosition(win.width / 2, win.height / 2);
    // Each axis is scaled on its own: a 720 x 1280 window leaves the picture as it is, while 1080
    // x 1280 stretches it by 1.5 sideways only.
    background->setScale(win.width / 720.0f, win.height / 1280.0f);

    // One picture: the background and the borders over it, both clipped by the playable cells as
    // an inverted stencil. Each frame then draws one quad where the mask drew the stencil, the
    // background through it and the borders through it.
    engine::ClippingNode* clip = engine::ClippingNode::create(floor);
    // Inverted, the clip draws where no playable cell stands.
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    clip->addChild(background);
    clip->addChild(borders);
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // Cleared to transparent, so the opening over the playable cells stays see-through and the
    // board shows there.
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(clip);
    target->end();
    // Opaque where it shows when the background is (known once decoded; it is drawn this frame).
    bool opaque = false;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (engine::Texture2D* picture = background->getTexture(); picture && renderer && renderer->needsPixels())
        opaque = !picture->getPixels().empty() && picture->isOpaque();
    m_maskNode->setPicture(target->getTexture(), floor, opaque);
}

// Baking here, before the children are drawn, brings the mask up to date in the same frame.
// However many cells changed since the last frame, one bake covers them, and a hidden board puts
// it off until it is shown.
void CookMapLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) {
    if (m_maskStale && isVisible()) bakeMask();
    engine::Layer::visit(renderer, parentTransform);
}

// --- frames and touches ---

void CookMapLayer::update(float dt) {
    // Nothing runs before InitMatrix has made the remove logic.
    if (!m_removeLogic) return;
    // Pieces are not checked for falling during a shuffle, but the rules and the armature pool
    // still get their turn in that frame.
    if (!m_removeLogic->getIsShuffle() && m_moveLogic) m_moveLogic->CheckMove();
    m_removeLogic->update(dt);
    MyArmaturePool::SharedArmaturePool()->upstate();
}

// True when the move mode reports that it is stuck, or when there has been no input for
// kRestlessSeconds. Another kind of remove logic, or none at all, fails the cast and gives false.
bool CookMapLayer::isStuckForGood() const {
    const auto* mode = dynamic_cast<const CookMoveMode*>(m_removeLogic);
    return mode && (mode->getIsStuckForGood() || mode->getSecondsWithoutInput() >= kRestlessSeconds);
}

// The touch rectangle in the layer's coordinates. Its height is measured from the bar's centre,
// not from the button's own y, and 50 is added at the top. For a bar 720 wide centred at (360,
// 100) and an unscaled 100 x 100 button at x = 180, it starts at (130, 50) and is 100 wide and 150
// high.
engine::Rect CookMapLayer::propButtonArea(const engine::Node* button) const {
    const engine::Size bar = m_propPanel->getContentSize();
    const engine::Size size = button->getContentSize();
    const float scale = button->getScale();
    // The bar stands centred in the visible area already: on a window wider than the design screen,
    // adding that margin once more would put the rectangle to the right of the button.
    const float x =
        m_propPanel->getPositionX() - bar.width / 2 + button->getPositionX() - size.width * scale / 2;
    const float y = m_propPanel->getPositionY() - size.height * scale / 2;
    return engine::Rect(x, y, size.width * scale, size.height * scale + 50);
}

bool CookMapLayer::propButtonContains(engine::Node* button, engine::Vec2 point) const {
    return propButtonArea(button).containsPoint(point);
}

CookPropsSprite* CookMapLayer::propButtonOf(int type) const {
    for (CookPropsSprite* button : getPropButtons())
        if (button->getType() == type) return button;
    return nullptr;
}

// Gives the middle of the same rectangle that TouchBegan tests, so a touch at this point hits the
// button. Empty when the panel has no button of that type.
std::optional<engine::Vec2> CookMapLayer::propButtonPoint(int type) const {
    const CookPropsSprite* button = propButtonOf(type);
    if (!button) return std::nullopt;
    const engine::Rect area = propButtonArea(button);
    return engine::Vec2(area.getMidX(), area.getMidY());
}

std::optional<engine::Vec2> CookMapLayer::propDropPoint(int type, int row, int col) const {
    const CookPropsSprite* button = propButtonOf(type);
    const CookGrid* cell = getGrid(row, col);
    if (!button || !cell) return std::nullopt;
    // The aim of TouchEnded and moveSkill, undone, at the middle of the cell's rectangle (which
    // starts at the cell's centre).
    const engine::Size size = cell->getContentSize();
    // Traced for a cell at (45, 985) sized 84 x 84 and a 100 x 100 button: the offset is (25, 50),
    // so the point is (62, 977) plus kPropAimBelow upwards. TouchEnded takes kPropAimBelow off,
    // moveSkill adds the offset, and the aim lands at (87, 1027), the middle of the cell's
    // rectangle.
    const engine::Vec2 offset = propAimOffset(button);
    return cell->getPosition() + engine::Vec2(size.width / 2, size.height / 2) - offset +
           engine::Vec2(0, kPropAimBelow);
}

// Shared by moveSkill, which adds it, and propDropPoint, which subtracts it; a change made in only
// one of them would make the computed drop points miss their cells.
engine::Vec2 CookMapLayer::propAimOffset(const engine::Node* button) {
    const engine::Size size = button->getContentSize();
    return engine::Vec2(size.width * 0.25f, size.height * 0.5f);
}

// The rules are asked first, and a touch they refuse never reaches the prop buttons. A button that
// cannot be used refuses the touch too. When no button is hit, m_propIcon stays null and the later
// moves go to the rules.
bool CookMapLayer::TouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!m_removeLogic || !m_removeLogic->TouchBegan(touch, event)) return false;
    if (m_propPanel) {
        for (CookPropsSprite* button : getPropButtons()) {
            if (!propButtonContains(button, touch->getLocation())) continue;
            if (!pickProp(button, touch->getLocation())) return false;
            break;
        }
    }
    return true;
}

void CookMapLayer::TouchMoved(engine::Touch* touch, engine::Event* event) {
    // While a prop is dragged, the rules get no moves, so the drag cannot also move pieces. The
    // icon is shown 50 above the finger, and the call below only previews what a drop would hit.
    if (m_propIcon) {
        const engine::Vec2 point = touch->getLocation();
        m_propIcon->setPosition(point + engine::Vec2(0, 50));
        moveSkill(point + engine::Vec2(0, -kPropAimBelow), false);
        return;
    }
    if (m_removeLogic) m_removeLogic->TouchMoved(touch, event);
}

void CookMapLayer::TouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_propIcon) {
        const engine::Vec2 point = touch->getLocation();
        m_propIcon->setPosition(point + engine::Vec2(0, 50));
        // Must come before the selection is cleared: moveSkill and the use functions read
        // m_selectedProp, and they read it during this call, not in their delayed steps.
        moveSkill(point + engine::Vec2(0, -kPropAimBelow), true);
        if (m_selectedProp) m_selectedProp->UnSelectMe();
        m_selectedProp = nullptr;
        m_propIcon->removeFromParent();
        m_propIcon = nullptr;
        cancelGameObjchenk();
    }
    // The rules accepted the start of this touch, so they get its end as well, also after a prop
    // drop.
    if (m_removeLogic) m_removeLogic->TouchEnded(touch, event);
}

// --- props ---

std::vector<CookPropsSprite*> CookMapLayer::getPropButtons() const {
    // Read afresh from the panel's children, so there is no second list here that could fall out
    // of step with them.
    std::vector<CookPropsSprite*> buttons;
    if (!m_propPanel) return buttons;
    for (engine::Node* child : m_propPanel->getChildren())
        if (auto* button = dynamic_cast<CookPropsSprite*>(child)) buttons.push_back(button);
    return buttons;
}

// True means that the icon is out and follows the finger. The stock is checked here but reduced
// only when an effect starts, so a drop that hits no piece costs nothing.
bool CookMapLayer::pickProp(CookPropsSprite* button, engine::Vec2 point) {
    // Not during a tutorial, not while an effect runs.
    if (!CookTutorialManager::getInstance()->isTutorialEnd() || m_propBusy) return false;
    if (m_propIcon) return true;
    // No stock: the game pauses for the buy dialog.
    m_selectedProp = button;
    if (button->getCount() < 1) {
        if (m_gameScene) {
            m_gameScene->PauseGame();
            m_gameScene->showBuyPropDialog(button);
        }
        return false;
    }
    button->SelectMe();
    engine::Sprite* icon = engine::Sprite::create(CookPropsSprite::imageOf(button->getType()));
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    icon->setPosition(point + engine::Vec2(0, 50));
    icon->setScale(1);
    addChild(icon, kZPropIcon, kTagPropIcon);
    m_propIcon = icon;
    return true;
}

// The new piece is retained before the old one is released: if both are the same piece and this
// held its last reference, the other order would destroy it.
void CookMapLayer::setPropTarget(CookGameObj* piece) {
    if (piece) piece->retain();
    if (m_propTarget) m_propTarget->release();
    m_propTarget = piece;
}

// Finds the piece under the aim and either previews the prop there or starts it. Nothing happens
// while an effect holds m_propBusy or when no prop is selected.
void CookMapLayer::moveSkill(engine::Vec2 point, bool apply) {
    if (m_propBusy || !m_selectedProp) return;
    // The button's size sets the aim off the finger.
    point = point + propAimOffset(m_selectedProp);
    // The cell whose rectangle (from its centre, its unscaled size) holds the point.
    CookGameObj* target = nullptr;
    for (int i = 0; i < static_cast<int>(m_grids.size()) && !target; ++i) {
        CookGameObj* piece = i < static_cast<int>(m_objs.size()) ? m_objs[i] : nullptr;
        CookGrid* cell = m_grids[i];
        // A cell without a piece cannot be a target, so a drop there uses nothing up.
        if (!piece || !cell) continue;
        piece->propUnSelect();
        const engine::Rect area(cell->getPosition(), cell->getContentSize());
        if (area.containsPoint(point))
            target = piece;
        else if (!apply)
            cancelGameObjchenk();
    }
    if (!target) return;
    // Leaves before the stock is touched, so a drop on a piece marked "N" is free as well.
    if (target->getKind().canSpecial == "N") return;
    const int type = m_selectedProp->getType();
    if (!apply) {
        // Turns a prop type into a mode of selectGameObj: 1 marks one piece, 2 gives mode 3 (the
        // row), 3 gives mode 2 (the column) and 4 marks a colour. Entry 0 only fills the place, as
        // types start at 1.
        static const int kModes[5] = {0, 1, 3, 2, 4};
        if (type >= 1 && type <= 4) selectGameObj(kModes[type], target->getRow(), target->getCol(), false);
        return;
    }
    // Each effect clears this flag itself: the hammer when it is back up, the shovel at its first
    // hit, the missile when its column goes, the bottle once its meteors are launched. An effect
    // path that forgot to would block the props for the rest of the level.
    m_propBusy = true;
    switch (type) {
        case 1:
            useHammer(target);
            break;
        case 2:
            useShovel(target);
            break;
        case 3:
            useMissile(target);
            break;
        case 4:
            useBottle(target);
            break;
        default:
            m_propBusy = false;
            break;
    }
}

// Clears the old marks, then marks the pieces a mode covers around (row, col). The apply flag
// matters in mode 4 alone, where it removes the pieces; the other modes mark them whatever it
// says.
void CookMapLayer::selectGameObj(int mode, int row, int col, bool apply) {
    cancelGameObjchenk();
    CookGameObj* centre = getObj(row, col);
    switch (mode) {
        case 1:
            if (centre) centre->propSelect();
            break;
        case 2:
            for (int r = 0; r < m_height; ++r)
                if (CookGameObj* piece = getObj(r, col)) piece->propSelect();
            break;
        case 3:
            for (int c = 0; c < m_width; ++c)
                if (CookGameObj* piece = getObj(row, c)) piece->propSelect();
            break;
        case 4: {
            if (!centre) break;
            const std::string colour = centre->getKind().color;
            // Collected first: removing one may change the grid.
            std::vector<CookGameObj*> same;
            for (CookGameObj* piece : m_objs)
                if (piece && piece->getKind().color == colour) same.push_back(piece);
            for (CookGameObj* piece : same) {
                if (!apply) {
                    piece->propSelect();
                } else {
                    piece->setIsRemoveByKill(true);
                    m_removeLogic->UseExplodeObj(piece);
                }
            }
            break;
        }
        case 5:
            // At the board's edge r and c run one step outside, so this leans on getObj to answer
            // null there.
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c)
                    if (CookGameObj* piece = getObj(r, c)) piece->propSelect();
            break;
        default:
            break;
    }
}

void CookMapLayer::cancelGameObjchenk() {
    for (CookGameObj* piece : m_objs)
        if (piece) piece->propUnSelect();
}

// The action runs on the layer, so it still fires if the piece has left its parent by then. The
// captured reference keeps the piece's memory valid until the step has run, which is why steps may
// hold a bare pointer to it.
void CookMapLayer::later(double delay, CookGameObj* piece, std::function<void()> step) {
    engine::Retained keep(piece);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([step, keep] { step(); })}));
}

// Where every prop effect ends. Time passes between the drop and the hit, so the row and column
// are read now: a piece that has changed cells is hit where it stands at this moment.
void CookMapLayer::propRemove(CookGameObj* piece) {
    // A piece already taken by something else, or off the board by now, is not hit again.
    if (!piece || piece->getIsRemoveing() || !piece->getParent() ||
        getObj(piece->getRow(), piece->getCol()) != piece)
        return;
    piece->setIsRemoveByKill(true);
    m_removeLogic->UseExplodeObj(piece);
}

// Hammer: the holder comes down from the top, strikes, carries a copy of the piece away.
void CookMapLayer::useHammer(CookGameObj* target) {
    CookSoundController::shareSoundController()->effectSound("prop1");
    m_selectedProp->updatePropCnt(-1);
    const engine::Size win = visibleSize();
    engine::Node* holder = engine::Node::create();
    holder->setPosition(target->getPositionX(), win.height);
    addChild(holder, kZPropEffect, kTagHammer);
    // The holder makes the trip whether or not the art loads. That way the target is still removed
    // and m_propBusy still cleared when the hammer cannot be shown.
    if (MyArmature* hammer = MyArmature::create("tx_daoju_chuizi")) {
        holder->addChild(hammer, 1, kTagHammerArmature);
        MyArmature::playMovement(hammer, "tx_daoju_chuizi_Static");
    }
    // The target is kept until the hammer has come back up.
    engine::Retained keep(target);
    holder->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.5, target->getPosition()),
         engine::CallFunc::create([this, holder, target, keep] { removeDanxiao(holder, target); })}));
}

// The hammer's second stage, 1.5 s after the drop. The copy sits at the holder's origin, right
// over the target, and rides up with it. The target is only hidden and keeps its grid slot until
// removeDanxiao1 removes it.
void CookMapLayer::removeDanxiao(engine::Node* holder, CookGameObj* target) {
    const engine::Size win = visibleSize();
    if (auto* hammer = dynamic_cast<MyArmature*>(holder->getChildByTag(kTagHammerArmature)))
        MyArmature::playMovement(hammer, "tx_daoju_chuizi_Remove");
    CookGameObj* copy = CookGameObj::create(0, 0, target->getKind().key, false);
    copy->setScale(target->getScale());
    holder->addChild(copy);
    target->setVisible(false);
    holder->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.5, engine::Vec2(target->getPositionX(), win.height)),
         engine::CallFunc::create(
             [this, holder, target, keep = engine::Retained(target)] { removeDanxiao1(holder, target); })}));
}

void CookMapLayer::removeDanxiao1(engine::Node* holder, CookGameObj* target) {
    // Loops over a copy of the child list, because RemoveGameObj may change the list while it is
    // being walked.
    for (engine::Node* child : std::vector<engine::Node*>(holder->getChildren()))
        if (auto* copy = dynamic_cast<CookGameObj*>(child)) copy->RemoveGameObj();
    holder->removeFromParent();
    // The real piece goes only now, after 1.5 s down and 1.5 s up; propRemove checks that it is
    // still there to be hit.
    propRemove(target);
    m_propBusy = false;
}

// Shovel: a wave along the row, one piece every 0.1 s from the leftmost.
void CookMapLayer::useShovel(CookGameObj* target) {
    // Columns without a piece are passed over, so the wave starts at the first piece and not at
    // the edge.
    CookGameObj* leftmost = nullptr;
    for (int c = 0; c < m_width && !leftmost; ++c) leftmost = getObj(target->getRow(), c);
    CookSoundController::shareSoundController()->effectSound("prop2");
    m_selectedProp->updatePropCnt(-1);
    removehengxiao(leftmost ? leftmost : target);
}

// Sends the shovel along the row and gives each piece its own delayed hit. The pieces are chosen
// here, at the start; one that has gone by its turn is left out by propRemove.
void CookMapLayer::removehengxiao(CookGameObj* leftmost) {
    m_shovelRow = leftmost->getRow();
    const int row = m_shovelRow;
    CookGameObj* rightmost = leftmost;
    for (int c = leftmost->getCol(); c < m_width; ++c)
        if (CookGameObj* piece = getObj(row, c)) rightmost = piece;
    if (MyArmature* shovel = MyArmature::create("tx_daoju_chanzi")) {
        shovel->setPosition(leftmost->getPosition());
        shovel->setScaleY(0.8f);
        addChild(shovel, kZPropEffect);
        MyArmature::playMovement(shovel, "tx_daoju_chanzi_Remove");
        // 0.1 s for each column: from column 1 to column 6 the shovel travels for 0.5 s.
        const double sweep = (rightmost->getCol() - leftmost->getCol()) * 0.1;
        const engine::Vec2 end(rightmost->getPositionX() + rightmost->getContentSize().width,
                               rightmost->getPositionY());
        shovel->runAction(
            engine::Sequence::create({engine::MoveTo::create(sweep, end), engine::RemoveSelf::create()}));
    }
    bool first = true;
    for (int c = leftmost->getCol(); c < m_width; ++c) {
        CookGameObj* piece = getObj(row, c);
        if (!piece) continue;
        piece->setIsRemoveByKill(true);
        // Column 1 is hit after 0.1 s and column 6 after 0.6 s when the row starts at column 1. A
        // gap keeps its time slot, so the hits stay in step with the shovel.
        later((c - leftmost->getCol() + 1) * 0.1, piece,
              [this, piece, first] { removeHfruitOneByOne(piece, first); });
        first = false;
    }
}

void CookMapLayer::removeHfruitOneByOne(CookGameObj* piece, bool first) {
    removeOneFruit(piece);
    // Frees the props at the first hit, while the later hits of the wave may still be waiting.
    if (first) m_propBusy = false;
}

void CookMapLayer::removeOneFruit(CookGameObj* piece) {
    propRemove(piece);
}

// Missile: it flies up the column, then the whole column goes at once.
void CookMapLayer::useMissile(CookGameObj* target) {
    CookSoundController* sound = CookSoundController::shareSoundController();
    sound->effectSound("prop3");
    m_selectedProp->updatePropCnt(-1);
    // Keeps the target alive until removeVFruit1, which reads the column from it when the missile
    // has finished.
    setPropTarget(target);
    MyArmature* missile = MyArmature::create("tx_daoju_daodan");
    engine::Node* shown = missile;
    if (!shown) shown = engine::Node::create();  // no art: the column goes at the next frame
    // Starts 250 below the top cell of the target's column.
    shown->setPosition(positionOfItem(0, target->getCol()) - engine::Vec2(0, 250));
    addChild(shown, kZMissile);
    sound->effectSound("prop3");
    if (missile) {
        missile->setMovementListener(
            [this](engine::Armature* armature, engine::Armature::MovementEvent event, const std::string&) {
                if (event == engine::Armature::MovementEvent::Complete) removeVFruit1(armature);
            });
        // If the movement plays, its Complete event removes the column. If there is no art or no
        // such movement, no event can be counted on, and the zero delay below does the same job.
        if (MyArmature::playMovement(missile, "tx_daoju_daodan_Remove")) return;
    }
    shown->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0), engine::CallFunc::create([this, shown] { removeVFruit1(shown); })}));
}

void CookMapLayer::removeVFruit1(engine::Node* missile) {
    // This runs inside the missile's own listener or action, so taking it off its parent could
    // destroy it in the middle of the call. The extra reference lasts until the autorelease pool
    // is drained.
    missile->retain();
    missile->autorelease();
    missile->removeFromParent();
    if (m_propTarget) {
        const int col = m_propTarget->getCol();
        // Gathered before the first removal, since removing one piece may change the grid. All of
        // them are marked before any is hit.
        std::vector<CookGameObj*> column;
        for (int r = 0; r < m_height; ++r)
            if (CookGameObj* piece = getObj(r, col)) column.push_back(piece);
        for (CookGameObj* piece : column) piece->setIsRemoveByKill(true);
        for (CookGameObj* piece : column) propRemove(piece);
    }
    // Ends the hold taken in useMissile, also when there was no target left to read.
    setPropTarget(nullptr);
    m_propBusy = false;
}

// Bottle: a meteor to every piece of the target's colour.
void CookMapLayer::useBottle(CookGameObj* target) {
    m_selectedProp->updatePropCnt(-1);
    CookSoundController::shareSoundController()->effectSound("prop4");
    const engine::Size win = visibleSize();
    // Kept because its colour is read only when the bottle's movement is over.
    setPropTarget(target);
    MyArmature* bottle = MyArmature::create("tx_daoju_pingzi");
    engine::Node* shown = bottle;
    if (!shown) shown = engine::Node::create();  // no art: the meteors leave at the next frame
    shown->setPosition(win.width / 2, win.height / 2);
    // The tag is how removeFruitByColor and laterRemoveCallback find the bottle again; neither is
    // given a pointer to it.
    addChild(shown, kZPropEffect, kTagBottle);
    if (bottle) {
        bottle->setMovementListener(
            [this](engine::Armature*, engine::Armature::MovementEvent event, const std::string&) {
                if (event == engine::Armature::MovementEvent::Complete) removeFruitByColor();
            });
        if (MyArmature::playMovement(bottle, "tx_daoju_pingzi_Remove")) return;
    }
    shown->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0), engine::CallFunc::create([this] { removeFruitByColor(); })}));
}

void CookMapLayer::removeFruitByColor() {
    engine::Node* bottle = getChildByTag(kTagBottle);
    // Without its listener, a further Complete event cannot launch a second set of meteors.
    if (auto* armature = dynamic_cast<MyArmature*>(bottle)) armature->setMovementListener(nullptr);
    const engine::Size win = visibleSize();
    const engine::Vec2 c(win.width / 2, win.height / 2);
    // Meteors leave from near the top of the bottle: for a height of 200 that is 100 - 10 = 90
    // above its position. If the bottle is gone, they leave from the screen's centre.
    const engine::Vec2 from =
        bottle ? bottle->getPosition() + engine::Vec2(0, bottle->getContentSize().height * 0.5f - 10) : c;
    if (m_propTarget) {
        const std::string colour = m_propTarget->getKind().color;
        for (CookGameObj* piece : m_objs) {
            if (!piece || piece->getKind().color != colour) continue;
            engine::Node* meteor = CookMeteor::create(from, CookMeteor::kFlight);
            addChild(meteor, kZRemoveEffect);
            const engine::Vec2 p = piece->getPosition();
            // Grows with the distance from the screen's centre, so far pieces are reached later.
            // For 300 across and 400 up, d = 500 / 400 = 1.25, and the pause after the path is 0.2
            // * 1.25 = 0.25 s.
            const double d = std::hypot(c.x - p.x, c.y - p.y) / 400.0;
            // The piece is kept until its meteor has come down on it.
            engine::Retained keep(piece);
            meteor->runAction(engine::Sequence::create({
                CookMeteor::path(d, c, p),
                engine::Spawn::create({engine::CallFunc::create([this, meteor] { qklReachCallBack(meteor); }),
                                       engine::DelayTime::create(0.2 * d)}),
                engine::CallFunc::create([this, meteor, piece, keep] { moveCallback(meteor, piece); }),
            }));
        }
    }
    // All meteors are on their way.
    m_propBusy = false;
}

void CookMapLayer::qklReachCallBack(engine::Node* meteor) {
    // Stops the trail on arrival, while the meteor itself stays for the short pause that runs
    // beside this call.
    if (engine::Armature* trail = CookMeteor::trailOf(meteor)) trail->stop();
}

// Swaps the meteor for a burst on the piece and leaves 0.6 s for it to be seen before the removal.
// later holds the piece from here on.
void CookMapLayer::moveCallback(engine::Node* meteor, CookGameObj* piece) {
    meteor->removeFromParent();
    CookMeteor::burstOn(piece, 0);
    later(0.6, piece, [this, piece] { laterRemoveCallback(piece); });
}

void CookMapLayer::laterRemoveCallback(CookGameObj* piece) {
    // The first piece to get here finds the bottle, removes it and lets the target go. The others
    // find no bullet point to clean up and go straight to their removal.
    if (engine::Node* bottle = getChildByTag(kTagBottle)) {
        bottle->removeFromParent();
        m_propBusy = false;
        setPropTarget(nullptr);
    }
    propRemove(piece);
}

// --- reports ---

void CookMapLayer::GameMove() {
    // This and the reports below pass straight on to the game scene; on a board without one they
    // are dropped.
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

// Plays a kind's removal effect where the piece stands, apart from the piece itself, which may
// vanish meanwhile. The effect comes from the pool when one is free; otherwise a new one is made
// and handed to the pool's keeping.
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
    // A pooled effect may still hang under the holder of its last use, and a node can have only
    // one parent. Cleanup is off because the effect is about to be used again.
    if (effect->getParent()) effect->removeFromParentAndCleanup(false);
    holder->addChild(effect);
    effect->setVisible(true);
    effect->setKey(name);
    effect->setIsUse(true);
    effect->setPosition(piece->getPosition());
    // Captures nothing and reaches the pool through its shared instance, so the effect does not
    // depend on this layer or on the piece.
    effect->setMovementListener(
        [](engine::Armature* armature, engine::Armature::MovementEvent event, const std::string&) {
            if (event == engine::Armature::MovementEvent::Complete)
                MyArmaturePool::SharedArmaturePool()->pushRemoveedChange(static_cast<MyArmature*>(armature));
        });
    // When the movement cannot be played, no Complete event will bring the effect back, so it is
    // returned at once.
    if (!MyArmature::playMovement(effect, piece->getKind().animName + "_Remove"))
        pool->pushRemoveedChange(effect);
}

// --- lifetime ---

void CookMapLayer::releaseMatrices() {
    // Drops the pointers only; the nodes are children of the layer and go with it. The setters
    // test for empty grids, so a late write after this does nothing. The raised version tells
    // whoever remembers the old one that the pieces have changed.
    m_grids.clear();
    m_objs.clear();
    ++m_objsVersion;
    m_subjoins.clear();
}

void CookMapLayer::onExit() {
    engine::Layer::onExit();
    // Lets go of the target of a missile or bottle that was still under way when the board left
    // the scene.
    setPropTarget(nullptr);
    releaseMatrices();
}

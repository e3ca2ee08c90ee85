/*
 * Plays the scripted lesson of a level, step by step. InitTutorialData loads the script,
 * startTutorial begins it, and each doTutorial call lifts the limits of the step before and shows
 * the next: an overlay that calls doTutorial itself when tapped away, or a board step that dims
 * the screen, locks pieces and points a finger at a swap. Board steps stay active until something
 * calls doTutorial again or the player skips. The game scene must be set before steps can be
 * displayed, and its removal resets the running state.
 */
#include "Classes/tutorial/CookTutorialManager.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/CookSoundController.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/data/UINameUtil.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/UIUtil.h"
#include "Classes/tutorial/CookOverlayLayer.h"
#include "Classes/tutorial/CookTutorialReader.h"
#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/NineSliceSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/time/Actions.h"

namespace {

CookTutorialManager* g_instance = nullptr;

// The skip button's menu on the dimming layer.
constexpr int kTagSkipMenu = 124;
// The finger's round trip: there, a pause, back.
constexpr double kFingerMove = 0.4;
constexpr double kFingerPause = 0.1;
// The hint panel grows by a line for every 20 bytes of text beyond 44.
constexpr std::size_t kHintBytes = 44;
constexpr std::size_t kHintBytesPerLine = 20;
constexpr float kHintLineHeight = 32;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// A lesson without its two pieces is the driver's own "tutorial data error": its line names the
// driver, as the driver's other reports do.
constexpr const char* kDriverName = "Classes/CookTutorialManager";

// A line reads file, place, message and effect, as in "file: where: message; effect". The place is
// dropped when empty, and lesson errors get the driver's name in front.
void logFaults(const std::string& file, const std::vector<TutorialFault>& faults) {
    for (const TutorialFault& fault : faults) {
        const std::string where = fault.where.empty() ? "" : fault.where + ": ";
        const std::string driver = fault.lessonError ? std::string(kDriverName) + ": " : "";
        engine::Log::error("%s%s: %s%s; %s", driver.c_str(), file.c_str(), where.c_str(),
                           fault.message.c_str(), fault.effect.c_str());
    }
}

}  // namespace

// The common file is read once per instance, on first use; after destroyInstance the next call
// reads it again.
CookTutorialManager* CookTutorialManager::getInstance() {
    if (!g_instance) {
        g_instance = new CookTutorialManager;
        g_instance->Init();
    }
    return g_instance;
}

void CookTutorialManager::destroyInstance() {
    if (g_instance) g_instance->release();
    g_instance = nullptr;
}

CookTutorialManager::~CookTutorialManager() {
    // Gives back the reference that setDimLayer took.
    setDimLayer(nullptr);
}

void CookTutorialManager::Init() {
    CookTutorialReader::Common common = CookTutorialReader::readCommon();
    logFaults(CookTutorialReader::kCommonFile, common.faults);
    m_style = common.style;
    // With no levels listed isHasToutorial is false for every level, so an unreadable common file
    // turns all lessons off.
    if (!common.usable) m_style.levels.clear();
}

bool CookTutorialManager::isHasToutorial(int level) const {
    return std::find(m_style.levels.begin(), m_style.levels.end(), level) != m_style.levels.end();
}

// --- the script of a level ---

CookTutorialManager::LoadedScript CookTutorialManager::loadScript(int level) {
    CookTutorialReader::Script script = CookTutorialReader::readScript(level, m_style);
    logFaults(script.file, script.faults);
    LoadedScript loaded;
    loaded.level = level;
    // Steps are handed over even when the script is not usable, so callers have to look at this
    // flag before playing them.
    loaded.usable = script.usable;
    loaded.steps = std::move(script.steps);
    return loaded;
}

std::vector<std::string> CookTutorialManager::firstStepRows(int level) {
    if (!isHasToutorial(level)) return {};
    // The parsed script is kept so that InitTutorialData for the same level can take it over
    // instead of reading the file, and reporting its faults, a second time.
    m_pending = loadScript(level);
    if (m_pending.steps.empty()) return {};
    return m_pending.steps[0].rows;
}

void CookTutorialManager::InitTutorialData(int level) {
    m_stepActive = false;
    m_overlayShowing = false;
    m_lessonSwap.clear();
    if (!isHasToutorial(level)) {
        // Steps of an earlier level may still be in m_steps; this flag is what stops startTutorial
        // from playing them.
        m_isTutorial = false;
        m_pending = LoadedScript();
        return;
    }
    LoadedScript script = m_pending.level == level ? std::move(m_pending) : loadScript(level);
    // A moved-from script must not be mistaken for a loaded one later, and one kept for another
    // level is of no more use.
    m_pending = LoadedScript();
    m_tutorialLevel = level;
    m_steps = std::move(script.steps);
    m_stepCount = 0;
    m_shownStep = 0;
    // A script that cannot be read leaves the level as if it had none.
    m_isTutorial = script.usable;
    // Pausing is refused from here until endTutorial runs or the scene is taken away.
    m_pauseAllowed = !script.usable;
    UINameUtil::sharedUINameUtil()->initData();
}

void CookTutorialManager::startTutorial() {
    // doTutorial counts up before it looks, so 0 here makes step 1 the first one shown.
    m_stepCount = 0;
    m_shownStep = 0;
    m_continueTutorial = false;
    if (m_isTutorial) doTutorial();
}

// Steps are numbered from 1. Null for a number outside the script is how doTutorial notices the
// end, and it makes 0 stand for no step.
const TutorialStep* CookTutorialManager::step(int number) const {
    if (number < 1 || number > static_cast<int>(m_steps.size())) return nullptr;
    return &m_steps[number - 1];
}

void CookTutorialManager::doTutorial() {
    ++m_stepCount;
    if (m_steps.empty()) {
        // A script without steps must not keep the pause refused for the whole level.
        endTutorial();
        return;
    }
    // Broken steps were reported when the script was read; the script goes on without them.
    while (step(m_stepCount) && !step(m_stepCount)->usable) ++m_stepCount;
    // With three steps of which the second is broken, the first call shows step 1, the second
    // lands on 3, and the third finds nothing at 4 and ends the lesson.
    const TutorialStep* next = step(m_stepCount);
    const TutorialStep* previous = step(m_shownStep);
    const bool liftPrevious = previous && previous->restricts;
    // Storing 0 at the end means a further call finds no previous step and lifts nothing twice.
    m_shownStep = next ? m_stepCount : 0;
    // The restrictions of a board step are lifted before whatever comes next.
    if (liftPrevious) {
        resetTutorialSetting();
        removeFinger();
    }
    if (next && next->overlay) {
        if (!m_gameScene) return;
        // Stays set until the overlay's last tap clears it, just before that tap calls doTutorial
        // again.
        m_overlayShowing = true;
        CookOverlayLayer* overlay = CookOverlayLayer::create();
        overlay->InitTutorialData(next->tapLayer);
        m_gameScene->addChild(overlay, CookGameScene::kZTutorial, CookGameScene::kTagTutorial);
        return;
    }
    if (!next) {
        endTutorial();
        return;
    }
    if (!m_overlayShowing) {
        // The order matters: a restricting step replaces m_dimLayer. A hint added first would sit
        // on the former layer, where resetTutorialSetting could not find it to remove it.
        doDisableGameObj(*next);
        doHideOverLay(*next);
    }
    m_stepActive = true;
}

// The script and m_isTutorial are left as they are; isTutorialEnd turns true because no step is
// active and no overlay is on the scene.
void CookTutorialManager::endTutorial() {
    m_pauseAllowed = true;
    m_stepActive = false;
    m_lessonSwap.clear();
}

void CookTutorialManager::skipTutorial(engine::Ref*) {
    CookSoundController::shareSoundController()->effectSound("btnClick");
    removeFinger();
    // Leaves the whole lesson, not just this step: the limits are lifted and doTutorial is not
    // called, so nothing follows.
    resetTutorialSetting();
    endTutorial();
}

bool CookTutorialManager::isTutorialEnd() const {
    if (!m_isTutorial) return true;
    // An overlay is recognised by its tag on the scene, so a lesson counts as running for as long
    // as that node is attached.
    if (m_gameScene && m_gameScene->getChildByTag(CookGameScene::kTagTutorial)) return false;
    return !m_stepActive;
}

CookTutorialManager::Shown CookTutorialManager::getShown() const {
    if (!m_isTutorial) return Shown::None;
    if (m_gameScene && m_gameScene->getChildByTag(CookGameScene::kTagTutorial)) return Shown::Overlay;
    return m_stepActive ? Shown::Board : Shown::None;
}

void CookTutorialManager::setgameScene(CookGameScene* scene) {
    // The layer belongs to the former scene, so a new scene must not inherit it. Setting the same
    // scene again keeps it.
    if (scene != m_gameScene) setDimLayer(nullptr);
    m_gameScene = scene;
    if (scene) return;
    // The level has left the stage: what of its script was on screen went with it.
    m_isTutorial = false;
    m_stepActive = false;
    m_overlayShowing = false;
    m_pauseAllowed = true;
    m_lessonSwap.clear();
}

void CookTutorialManager::setDimLayer(engine::Layer* layer) {
    // Retaining before releasing keeps a layer alive when it is set a second time. The extra
    // reference also keeps m_dimLayer valid if the scene drops the layer.
    if (layer) layer->retain();
    if (m_dimLayer) m_dimLayer->release();
    m_dimLayer = layer;
}

engine::MenuItem* CookTutorialManager::getSkipButton() const {
    engine::Node* menu = m_dimLayer ? m_dimLayer->getChildByTag(kTagSkipMenu) : nullptr;
    // The menu is gone after resetTutorialSetting has emptied the layer, and the result is then
    // null.
    if (!menu || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
}

// --- board steps ---

CookMapLayer* CookTutorialManager::board() const {
    return m_gameScene ? m_gameScene->getMapLayer() : nullptr;
}

engine::Vec2 CookTutorialManager::onScene(engine::Vec2 boardPoint) const {
    CookMapLayer* map = board();
    if (!map || !m_gameScene) return boardPoint;
    // Going through world space makes the point right wherever the board stands in the scene and
    // however it is scaled.
    return m_gameScene->convertToNodeSpace(map->convertToWorldSpace(boardPoint));
}

// Applies the step's marks to the board. An 'x' locks the piece and cuts no hole; '0' shows the
// cell through the veil but keeps its piece locked; '1' shows it, leaves the piece playable and
// makes the cell part of the swap. Other characters change nothing. In the row "x01" just the
// third piece can be moved.
void CookTutorialManager::doDisableGameObj(const TutorialStep& step) {
    CookMapLayer* map = board();
    if (!step.restricts || !map) return;
    const engine::Size win = visibleSize();

    engine::Layer* layer = engine::Layer::create();
    setDimLayer(layer);
    m_gameScene->addChild(layer, kZDimLayer);

    engine::Sprite* veil = engine::Sprite::create(kVeilImage);
    veil->setPosition(win.width / 2, win.height / 2);
    const engine::Size image = veil->getContentSize();
    // A picture without a size is left at scale 1 rather than dividing by zero.
    veil->setScale(image.width > 0 ? win.width / image.width : 1,
                   image.height > 0 ? win.height / image.height : 1);
    veil->setOpacity(150);
    veil->setColor(engine::Color3B::black());
    // The veil stays hidden until a '0' or '1' is found, so a step made of 'x' marks alone locks
    // pieces without darkening the screen.
    veil->setVisible(false);

    engine::MenuItemSprite* skip = UIUtil::sharedUIUtil()->createMenuItemSpriteBySprite(
        engine::Sprite::create(kSkipImage), engine::Sprite::create(kSkipImage),
        [this](engine::Ref* sender) { skipTutorial(sender); });
    skip->setPosition(layer->getContentSize().width / 2, kSkipButtonY);
    engine::Menu* menu = engine::Menu::create({skip});
    menu->setPosition(0, 0);
    layer->addChild(menu, kZSkipMenu, kTagSkipMenu);

    // Collects one mask per visible cell; the clipping node below uses them together.
    engine::Node* stencil = engine::Node::create();
    std::vector<engine::Vec2> points;
    m_lessonSwap.clear();
    for (std::size_t r = 0; r < step.rows.size(); ++r) {
        const std::string& line = step.rows[r];
        for (std::size_t c = 0; c < line.size(); ++c) {
            const int row = static_cast<int>(r), col = static_cast<int>(c);
            // Rows and characters past the board restrict nothing.
            if (!map->isInside(row, col)) continue;
            const char mark = line[c];
            CookGameObj* piece = map->getObj(row, col);
            if (mark == 'x') {
                if (piece) piece->setEnabled(false);
                continue;
            }
            if (mark != '0' && mark != '1') continue;
            if (mark == '1') {
                // Cells are read row by row, so the first two points, between which the finger
                // moves, follow reading order and not the order of the swap.
                points.push_back(onScene(map->positionOfItem(row, col)));
                m_lessonSwap.emplace_back(row, col);
            }
            if (piece) {
                // The changed orders and enabled flags last until resetTutorialSetting puts them
                // back.
                piece->setZOrder(kZLiftedPiece);
                piece->setEnabled(mark == '1');
                if (CookGameSubjoin* overlay = map->getSubjoin(row, col)) overlay->setZOrder(kZLiftedOverlay);
            }
            if (CookGrid* cell = map->getGrid(row, col)) {
                cell->setZOrder(kZLiftedCell);
                engine::Sprite* hole = engine::Sprite::create(kCellMaskImage);
                // The cell's position is in board coordinates, while the stencil is drawn in those
                // of the dimming layer.
                hole->setPosition(layer->convertToNodeSpace(map->convertToWorldSpace(cell->getPosition())));
                hole->setScale(cell->getScaleX(), cell->getScaleY());
                stencil->addChild(hole);
            }
            veil->setVisible(true);
        }
    }
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // Inverted clipping draws the veil everywhere except where the masks are, which leaves the
    // marked cells bright.
    clip->setInverted(true);
    clip->addChild(veil);
    layer->addChild(clip);
    // A single '1' gives no direction to point in, so no finger appears.
    if (points.size() >= 2) showFinger(points[0], points[1]);
}

void CookTutorialManager::showFinger(engine::Vec2 from, engine::Vec2 to) {
    if (!m_gameScene) return;
    // Keeps one finger at most, which matters because removeFinger finds it by tag.
    removeFinger();
    engine::Sprite* finger = engine::Sprite::create(kFingerImage);
    // The picture's upper left corner is what lies on the cell, so the hand hangs below and to the
    // right of it.
    finger->setAnchorPoint(engine::Vec2(0, 1));
    finger->setPosition(from);
    m_gameScene->addChild(finger, kZFinger, kTagFinger);
    // The last move ends where the first began, so the loop repeats without a jump; one round
    // takes 0.9 seconds.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(kFingerMove, to), engine::DelayTime::create(kFingerPause),
         engine::MoveTo::create(kFingerMove, from)})));
}

void CookTutorialManager::removeFinger() {
    if (m_gameScene) m_gameScene->removeChildByTag(kTagFinger);
}

engine::Layer* CookTutorialManager::dimLayerForHint() {
    // A step with a hint but no restrictions has had no layer made by doDisableGameObj, so one is
    // made here. An existing layer is used again.
    if (!m_dimLayer && m_gameScene) {
        engine::Layer* layer = engine::Layer::create();
        setDimLayer(layer);
        m_gameScene->addChild(layer, kZDimLayer);
    }
    return m_dimLayer;
}

void CookTutorialManager::doHideOverLay(const TutorialStep& step) {
    if (!step.hasHint) return;
    engine::Layer* layer = dimLayerForHint();
    if (!layer) return;
    const TutorialHint& hint = step.hint;
    const engine::Size win = visibleSize();

    const std::string text = UINameUtil::sharedUINameUtil()->getUIName(hint.textKey);
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, static_cast<float>(m_style.fontSize));
    label->setColor(m_style.textColor);

    engine::NineSliceSprite* panel = engine::NineSliceSprite::create(m_style.panelUrl);
    // The height depends on the length of the text in bytes, so characters that take several bytes
    // in UTF-8 make the panel grow sooner.
    panel->setContentSize(engine::Size(m_style.panelWidth, hintPanelHeight(m_style, text.size())));
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
    panel->setPosition(hint.panelPos.x * win.width / 720, hint.panelPos.y * win.height / 1280);
    // Must be attached with its tag before showTutorialPic runs, since that method finds the panel
    // by tag.
    layer->addChild(panel, 0, kTagHintPanel);

    if (hint.hasPictures) showTutorialPic(hint);

    // Read after the pictures are in, because they may have widened the panel and the text should
    // wrap to the final width.
    const engine::Size size = panel->getContentSize();
    const float band = m_style.boxHeight;
    // The text's box is at most the screen's height: a text far too long for a hint (a broken table
    // can give one) would otherwise be drawn into an image of gigabytes. What does not fit is cut.
    label->setDimensions(
        engine::Size(std::max(0.0f, size.width - 30), std::clamp(size.height - band, 0.0f, win.height)));
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setVerticalAlignment(engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The text is centred in the part above the picture band: for a panel 300 high with a band of
    // 100 it gets 200 of height, centred at 200.
    label->setPosition(size.width / 2, (size.height - band) / 2 + band);
    panel->addChild(label, 1);
}

float CookTutorialManager::hintPanelHeight(const TutorialStyle& style, std::size_t textBytes) {
    // The comparison also guards the unsigned subtraction from wrapping. 63 bytes add nothing, 64
    // add one line or 32 units, and 100 add two lines.
    const std::size_t extra = textBytes > kHintBytes ? (textBytes - kHintBytes) / kHintBytesPerLine : 0;
    return style.panelHeight + kHintLineHeight * static_cast<float>(extra);
}

void CookTutorialManager::showTutorialPic(const TutorialHint& hint) {
    engine::Node* panel = m_dimLayer ? m_dimLayer->getChildByTag(kTagHintPanel) : nullptr;
    if (!panel) return;
    const float band = m_style.boxHeight;
    // Boxes keep their grid's aspect.
    auto widthOf = [band](const TutorialDiagram& diagram) {
        // A band of 120 with 3 columns and 2 rows gives a box 180 wide. Counts below 1 are taken
        // as 1, which also rules out a division by zero.
        return band * static_cast<float>(std::max(diagram.columns, 1)) /
               static_cast<float>(std::max(diagram.rows, 1));
    };
    const float leftWidth = widthOf(hint.left);
    const float rightWidth = widthOf(hint.right);

    // Builds a framed diagram and attaches it to the panel without placing it; the positions
    // depend on both widths and the arrow, which are known further down.
    auto box = [&](const TutorialDiagram& diagram, float width, engine::Vec2 anchor) {
        engine::NineSliceSprite* frame = engine::NineSliceSprite::create(m_style.boxUrl);
        frame->setContentSize(engine::Size(width, band));
        frame->setAnchorPoint(anchor);
        engine::Node* picture = initTutorialPic(diagram.bottom, diagram.middle, diagram.top, diagram.rows,
                                                diagram.columns, width, band);
        picture->setPosition(width / 2, band / 2);
        frame->addChild(picture);
        panel->addChild(frame);
        return frame;
    };
    // The left box is anchored at its lower left corner and the right one at its lower right, so
    // both can be placed by the same margin from the panel's edges.
    engine::Node* left = box(hint.left, leftWidth, engine::Vec2(0, 0));
    engine::Node* right = box(hint.right, rightWidth, engine::Vec2(1, 0));
    engine::Sprite* arrow = nullptr;
    if (!m_style.arrowUrl.empty()) {
        arrow = engine::Sprite::create(m_style.arrowUrl);
        arrow->setAnchorPoint(engine::Vec2(0, 0));
        panel->addChild(arrow);
    }

    float total = leftWidth + rightWidth;
    // Reserves the arrow's width plus a fifth and another 40, so it does not touch the boxes.
    if (arrow) total += arrow->getContentSize().width * 1.2f + 40;
    engine::Size size = panel->getContentSize();
    float margin;
    // Two boxes of 200 and an arrow 50 wide need 500. A panel 400 wide is therefore widened to 520
    // with margins of 20, while one of 600 keeps its width and gets margins of 50.
    if (size.width < total) {
        size.width = total + 20;
        panel->setContentSize(size);
        margin = 20;
    } else {
        margin = (size.width - total) / 2;
    }
    left->setPosition(margin, 20);
    right->setPosition(size.width - margin, 20);
    if (arrow) {
        // In the widened example the gap runs from 220 to 300, which puts the arrow's left edge at
        // 235. Its height is centred on the boxes, whose lower edge is at 20.
        const float gapStart = margin + leftWidth;
        const float gap = size.width - margin - rightWidth - gapStart;
        const engine::Size image = arrow->getContentSize();
        arrow->setPosition(gapStart + (gap - image.width) / 2, band / 2 + 20 - image.height / 2);
    }
}

// Draws a small board from strings, one character per cell. The bottom strings create the
// pictures, and the other two sets are hung onto those pictures afterwards, so a cell without a
// bottom picture stays blank whatever the others say.
engine::Node* CookTutorialManager::initTutorialPic(const std::vector<std::string>& bottom,
                                                   const std::vector<std::string>& middle,
                                                   const std::vector<std::string>& top, int rows, int columns,
                                                   float width, float height) {
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    // Cells are square, so the tighter direction decides: 180 by 120 with 3 columns and 2 rows
    // gives 60.
    const float side = std::min(width / static_cast<float>(columns), height / static_cast<float>(rows));
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(side * static_cast<float>(columns), side * static_cast<float>(rows)));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const float lines = static_cast<float>(bottom.size());
    for (std::size_t i = 0; i < bottom.size(); ++i)
        for (std::size_t j = 0; j < bottom[i].size(); ++j) {
            engine::Sprite* picture = getPic(bottom[i][j]);
            if (!picture) continue;
            // The first string is the top row while y grows upwards, hence the flip: with two
            // strings and a side of 60 they are centred at 90 and 30.
            picture->setPosition(side * static_cast<float>(j) + side / 2,
                                 side * (lines - 1 - static_cast<float>(i)) + side / 2);
            const float pictureHeight = picture->getContentSize().height;
            // Scaled by height alone, so a picture that is not square keeps its proportions and
            // may be wider or narrower than its cell.
            if (pictureHeight > 0) picture->setScale(side / pictureHeight);
            // The tag is how the later layers find this picture. It stays unique as long as no
            // string is longer than the column count.
            const int tag = static_cast<int>(i) * columns + static_cast<int>(j);
            node->addChild(picture, 0, tag);
            engine::Log::debug("taget = %d", tag);
        }
    // The cell under a picture is drawn behind it, marks of specials in front of it.
    auto layer = [&](const std::vector<std::string>& strings, int z) {
        for (std::size_t i = 0; i < strings.size(); ++i)
            for (std::size_t j = 0; j < strings[i].size(); ++j) {
                engine::Node* base = node->getChildByTag(static_cast<int>(i) * columns + static_cast<int>(j));
                if (!base) continue;
                engine::Sprite* picture = getPic(strings[i][j]);
                if (!picture) continue;
                const engine::Size size = base->getContentSize();
                // The position is in the base picture's own unscaled size, because a child takes
                // on its parent's scale.
                picture->setPosition(size.width / 2, size.height / 2);
                base->addChild(picture, z);
            }
    };
    layer(middle, -1);
    layer(top, 0);
    return node;
}

engine::Sprite* CookTutorialManager::getPic(char character) const {
    // Pictures are keyed by one-character strings. An unknown character or an empty path gives
    // null, which callers treat as a blank cell.
    auto found = m_style.pictures.find(std::string(1, character));
    if (found == m_style.pictures.end() || found->second.empty()) return nullptr;
    return engine::Sprite::create(found->second);
}

// A partial clean-up: finger, hint and cell order go back, while the veil, the locked pieces and
// the lifted pieces stay until resetTutorialSetting.
void CookTutorialManager::resetGridsZOrder() {
    removeFinger();
    if (m_dimLayer) m_dimLayer->removeChildByTag(kTagHintPanel);
    if (CookMapLayer* map = board())
        for (CookGrid* cell : map->getGridMatrix())
            if (cell) cell->setZOrder(CookMapLayer::kZCell);
}

// Undoes doDisableGameObj over the whole board instead of the marked cells, so pieces that have
// moved since are covered too. It enables every piece without regard to its state before the step.
void CookTutorialManager::resetTutorialSetting() {
    if (CookMapLayer* map = board()) {
        for (CookGrid* cell : map->getGridMatrix())
            if (cell) cell->setZOrder(CookMapLayer::kZCell);
        for (CookGameObj* piece : map->getObjMatrix())
            if (piece) {
                piece->setEnabled(true);
                piece->setZOrder(CookMapLayer::kZPiece);
            }
        for (CookGameSubjoin* overlay : map->getSubjoinMatrix())
            if (overlay) overlay->setZOrder(CookMapLayer::kZOverlay);
    }
    // Takes away veil, skip button and hint but keeps the layer itself, which a later hint can use
    // again.
    if (m_dimLayer) m_dimLayer->removeAllChildren();
    m_lessonSwap.clear();
}

// --- areas for the overlay ---

engine::Rect CookTutorialManager::pieceArea(int row, int col, float shrink) const {
    CookMapLayer* map = board();
    CookGameObj* piece = map ? map->getObj(row, col) : nullptr;
    // An empty rectangle means there is nothing to show: the overlay draws no arrow for it and
    // cuts no hole.
    if (!piece) return engine::Rect();
    const engine::Vec2 centre = onScene(piece->getPosition());
    const engine::Size size = piece->getBoundingBox().size;
    // The shrink comes off the size but not the origin, so the right and upper edges move in: a
    // piece 80 wide centred at 200 with a shrink of 1 starts at 160 and is 79 wide.
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width - shrink,
                        size.height - shrink);
}

engine::Rect CookTutorialManager::firstPieceWithAction(int action) const {
    CookMapLayer* map = board();
    if (!map) return engine::Rect();
    for (int row = 0; row < map->getHeight(); ++row)
        for (int col = 0; col < map->getWidth(); ++col) {
            CookGameObj* piece = map->getObj(row, col);
            // The search goes row by row from row 0, so with several matches the one in the lowest
            // row number, then the lowest column, is used.
            if (piece && piece->getObjActionType() == action) return pieceArea(row, col, 0);
        }
    return engine::Rect();
}

engine::Rect CookTutorialManager::getTutorialBombPos() const {
    return firstPieceWithAction(ActionZhadan);
}

engine::Rect CookTutorialManager::getTutorialClockPos() const {
    return firstPieceWithAction(ActionJiashi);
}

engine::Rect CookTutorialManager::getTutorialGridPos(int row, int col) const {
    return pieceArea(row, col, 1);
}

#include "Classes/play/CookGameLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/app/OpJni.h"
#include "Classes/board/CookActionTags.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMeteor.h"
#include "Classes/board/CookRemoveLogic.h"
#include "Classes/board/MyArmature.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/play/CookBuyToolLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/play/CookResurrection.h"
#include "Classes/screens/CookFiveStarLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookLoseLayer.h"
#include "Classes/screens/CookWinLayer.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/base/Saturate.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Actions.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

namespace {

namespace Hud = CookLayouts::Game;
constexpr const char* kLimitFont = "UI/Cookfont/font_game.png";
constexpr const char* kGoalFont = "UI/Cookfont/font_game_goal.png";
constexpr const char* kScoreFont = "UI/Cookfont/font_item&reborn_btn.png";
constexpr const char* kTickImage = "UI/Cookgame/Cook_finish.png";
constexpr const char* kIntroPanelImage = "UI/Cookgame/Cook_target_panel.png";
constexpr const char* kIntroTitleImage = "UI/Cookgame/Cook_target.png";
constexpr const char* kIntroScoreImage = "UI/Cookgame/Cook_score.png";
constexpr const char* kTimeBubbleImage = "tx_jiashiPP/jiashipaopao.png";
constexpr const char* kTimeBubbleParticles = "tx_jiashiPP/jiashipaopao.plist";
constexpr const char* kCompleteFile = "tx_Effects/tx_complete/tx_complete.ExportJson";

// Timers of the layer.
constexpr const char* kCheckKey = "game.check";
constexpr const char* kClockKey = "game.clock";
constexpr const char* kShockKey = "game.shock";
constexpr const char* kFiringKey = "game.firing";
constexpr const char* kWinKey = "game.win";
constexpr const char* kLoseKey = "game.lose";
constexpr const char* kBonusFiringKey = "game.bonusFiring";

// Where the HUD's widgets stand in the 720 × 1280 layout (used only when the layout lacks them).
const engine::Vec2 kPanelFallback(0, 1022);
const engine::Vec2 kMoveBoxFallback(98, 120);
const engine::Vec2 kLimitFallback(98, 100);
const engine::Vec2 kMubanFallback(360, 120);
const engine::Vec2 kSlotFallback[CookGameLayer::kObjectiveSlots] = {
    {246, 128}, {322, 128}, {398, 128}, {474, 128}};
const engine::Vec2 kBarFallback(418, 224);
const engine::Vec2 kStarFallback[3] = {{360, 226}, {476, 226}, {580, 226}};
// The score to reach, on the objectives box of a score level: its caption above, the number below.
constexpr float kScoreGoalCaptionLift = 30;
constexpr float kScoreGoalNumberDrop = 26;
constexpr float kScoreGoalCaptionScale = 0.75f;
constexpr float kScoreGoalNumberScale = 0.6f;
constexpr float kPanelHeightFallback = 258;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::getInstance();
}

CookSoundController* sound() {
    return CookSoundController::shareSoundController();
}

double uniform() {
    return engine::Director::getInstance()->getRandom().uniform();
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// The offsets of the visible area from the HUD's design frame: centred across, and hung from the
// top as the board is (250 points below the top). Centred in height as well, a window taller than
// the design screen would bring the HUD down over the board's first rows.
engine::Vec2 hudOffset() {
    const engine::Size win = visibleSize();
    return engine::Vec2((720 - win.width) / 2, 1280 - win.height);
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::LabelAtlas* atlasLabel(const char* font, int width, int height, const std::string& text) {
    return engine::LabelAtlas::create(text, font, width, height, '0');
}

void setLabel(engine::Node* label, const std::string& text) {
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(label)) atlas->setString(text);
    if (auto* widget = dynamic_cast<engine::AtlasLabel*>(label)) widget->setStringValue(text);
}

}  // namespace

CookGameLayer* CookGameLayer::create(int level) {
    CookGameLayer* layer = new CookGameLayer;
    if (!layer->init(level)) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CookGameLayer::init(int level) {
    // A new attempt: no continue used yet, nothing scored.
    CookUserData* user = CookUserData::sharedUserData();
    user->ResetContinues();
    m_level = level;
    m_score = 0;
    user->setisGameFinished(false);
    user->setisGameCompleted(false);

    CookLevelData* data = CookLevelData::getInstance();
    m_levelTpye = data->levelTpye;
    m_levelCondition = data->levelCondition;
    m_targetType = data->targetType;
    m_target = data->target;
    m_s1 = data->levelMasteryScore1;
    m_s2 = data->levelMasteryScore2;
    m_s3 = data->levelMasteryScore3;

    InitTOP();

    if (m_levelTpye == kMoveLimit) {
        m_movesLeft = m_levelCondition;
    } else if (m_levelTpye == kTimeLimit) {
        m_secondsLeft = m_levelCondition;
        schedule([this](float dt) { upTime(dt); }, 1.0f, kClockKey);
    }
    return true;
}

// --- the HUD ---

engine::Widget* CookGameLayer::widget(const char* name) const {
    return m_ui ? m_ui->getWidgetByName(name) : nullptr;
}

engine::Vec2 CookGameLayer::widgetPosition(const char* name, engine::Vec2 fallback) const {
    engine::Widget* found = widget(name);
    return found ? found->getPosition() : fallback;
}

void CookGameLayer::InitTOP() {
    const engine::Vec2 offset = hudOffset();
    CookTutorialManager* tutorial = CookTutorialManager::getInstance();

    // The layout; a missing one is reported by the reader, and the HUD goes on without it.
    m_ui = engine::UILayer::create();
    m_ui->setTouchPriority(-1280);
    if (engine::Widget* root = engine::LayoutReader::getInstance()->load(Hud::kFile)) {
        // Widgets stand in the visible frame.
        root->setPosition(root->getPosition() - offset);
        m_ui->addWidget(root);
    }
    addChild(m_ui);

    // The widgets the HUD uses, and where they stand.
    m_hudPanel = widget(Hud::kPanel.name);
    m_panelPos = (m_hudPanel ? m_hudPanel->getPosition() : kPanelFallback) - offset;

    engine::Widget* moveWord = widget(Hud::kMoveWord.name);
    engine::Widget* timeWord = widget(Hud::kTimeWord.name);
    if (m_levelTpye == kMoveLimit) {
        if (moveWord) moveWord->setVisible(true);
        if (timeWord) timeWord->setVisible(false);
        CookUserData::sharedUserData()->SetLevelMode(1);
    } else {
        if (moveWord) moveWord->setVisible(false);
        if (timeWord) timeWord->setVisible(true);
    }

    engine::Widget* box = widget(Hud::kLimitBox.name);
    const engine::Vec2 boxPos = widgetPosition(Hud::kLimitBox.name, kMoveBoxFallback);
    const engine::Size boxSize = box ? box->getContentSize() : engine::Size();
    const engine::Vec2 boxCentre(m_panelPos.x + boxPos.x, m_panelPos.y + boxPos.y);
    const engine::Rect limitArea(boxCentre.x - boxSize.width, boxCentre.y - boxSize.height, boxSize.width * 2,
                                 boxSize.height * 2);
    // The counter this level does not have shows no hole (not the one of an earlier level).
    tutorial->setMoveAreaRect(m_levelTpye == kMoveLimit ? limitArea : engine::Rect());
    tutorial->setTimeAreaRect(m_levelTpye == kMoveLimit ? engine::Rect() : limitArea);

    m_pauseButton = widget(Hud::kPause.name);
    if (m_pauseButton) {
        m_pauseButton->setTouchEnabled(true);
        m_pauseButton->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::Ended) onPauseButton();
        });
    }

    m_levelLabel = widget(Hud::kLevel.name);
    setLabel(m_levelLabel, std::to_string(m_level));
    m_scoreLabel = widget(Hud::kScore.name);
    setLabel(m_scoreLabel, "0");
    m_limitLabelPos = widgetPosition(Hud::kLimit.name, kLimitFallback) + m_panelPos;
    for (const CookWidget& star : Hud::kStars)
        if (engine::Widget* shown = widget(star.name)) shown->setVisible(false);
    m_scoreTargetLabel = widget(Hud::kScoreTarget.name);
    if (m_scoreTargetLabel) {
        m_scoreTargetLabel->setScale(0.4f);
        m_scoreTargetLabel->setVisible(false);
    }
    for (int i = 0; i < kObjectiveSlots; ++i)
        m_slotPos[i] = widgetPosition(Hud::kSlots[i].name, kSlotFallback[i]);
    m_mubanPos = widgetPosition(Hud::kSingleSlot.name, kMubanFallback);

    // The counter of moves or seconds.
    m_limitLabel = atlasLabel(kLimitFont, 54, 80, std::to_string(m_levelCondition));
    m_limitLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_limitLabel->setPosition(m_limitLabelPos);
    m_limitLabel->setScale(0.8f);
    addChild(m_limitLabel, 101);

    // The score bar and its stars.
    buildScoreBar();
}

void CookGameLayer::buildScoreBar() {
    // The bar fills the layout's bar image from the left; the stars stand where the layout has them.
    engine::ImageView* fill = dynamic_cast<engine::ImageView*>(widget(Hud::kBar.name));
    engine::Sprite* image = fill && !fill->getImage().empty() ? engine::Sprite::create(fill->getImage())
                                                              : engine::Sprite::create();
    if (fill) fill->setVisible(false);
    m_scoreBar = engine::ProgressBar::create(image);
    m_scoreBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_scoreBar->setPosition(widgetPosition(Hud::kBar.name, kBarFallback) + m_panelPos);
    m_scoreBar->setPercentage(0);
    addChild(m_scoreBar, 100);

    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 place = widgetPosition(Hud::kStarPlaces[i].name, kStarFallback[i]) + m_panelPos;
        auto spriteOf = [this](const char* name) {
            engine::ImageView* view = dynamic_cast<engine::ImageView*>(widget(name));
            if (view) view->setVisible(false);
            return view && !view->getImage().empty() ? engine::Sprite::create(view->getImage())
                                                     : engine::Sprite::create();
        };
        m_starDim[i] = spriteOf(Hud::kStarPlaces[i].name);
        m_starDim[i]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_starDim[i]->setPosition(place);
        addChild(m_starDim[i], 101);
        m_starLit[i] = spriteOf(Hud::kStars[i].name);
        m_starLit[i]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_starLit[i]->setPosition(place);
        m_starLit[i]->setVisible(false);
        addChild(m_starLit[i], 102);
    }
}

void CookGameLayer::SetMapLayer(CookMapLayer* board) {
    m_mapLayer = board;
    m_cols = board ? board->getWidth() : 0;
    m_rows = board ? board->getHeight() : 0;
    InitTarget();
    schedule([this](float dt) { CheckGameState(dt); }, 0.5f, kCheckKey);
}

namespace {

// Where an objective icon's count (and, on the HUD, its completion tick) stand, in fractions of the
// icon's size.
struct IconLook {
    float countX, tickX, y;
};
constexpr IconLook kHudPieceLook{0.75f, 0.4f, -0.2f};
constexpr IconLook kIntroPieceLook{0.95f, 0.4f, -0.2f};
constexpr IconLook kCellLook{0.45f, 0.25f, -0.3f};

CookGameObj* newIcon(const targetNum& objective, CookGameObj*) {
    return CookGameObj::create(0, 0, objective.key, false);
}
CookGrid* newIcon(const targetNum& objective, CookGrid*) {
    return CookGrid::create(-1, -1, CookGridData::SharedGridData()->GetGridByKey(objective.key));
}
IconLook lookOf(CookGameObj*, bool onHud) {
    return onHud ? kHudPieceLook : kIntroPieceLook;
}
IconLook lookOf(CookGrid*, bool) {
    return kCellLook;
}

}  // namespace

template <typename Icon>
Icon* CookGameLayer::objectiveIcon(const targetNum& objective, bool onHud) const {
    Icon* icon = newIcon(objective, static_cast<Icon*>(nullptr));
    const IconLook look = lookOf(icon, onHud);
    const engine::Size size = icon->getContentSize();
    engine::LabelAtlas* count = atlasLabel(kGoalFont, 54, 80, std::to_string(objective.count));
    count->setAnchorPoint(engine::Vec2(1, 0.5f));
    count->setPosition(look.countX * size.width, look.y * size.height);
    count->setScale(0.5f);
    icon->addChild(count, 22, kTagIconCount);
    if (onHud) {
        engine::Sprite* tick = engine::Sprite::create(kTickImage);
        tick->setPosition(look.tickX * size.width, look.y * size.height);
        tick->setVisible(false);
        icon->addChild(tick, 22, kTagIconTick);
    }
    return icon;
}

void CookGameLayer::InitTarget() {
    const engine::Size win = visibleSize();
    const float w = win.width;
    CookTutorialManager* tutorial = CookTutorialManager::getInstance();
    tutorial->setTargetAreaRect(engine::Rect());
    CookLevelData* data = CookLevelData::getInstance();

    // The holder of the icons, as large as the screen.
    m_targetPanel = engine::Sprite::create();
    m_targetPanel->setContentSize(win);
    m_targetPanel->setAnchorPoint(engine::Vec2(0, 0));
    m_targetPanel->setPosition(0, 0);
    addChild(m_targetPanel);

    const float k = win.height * 720 >= win.width * 1280 ? 720 / win.width : 1280 / win.height;
    const engine::Vec2 single(m_mubanPos.x * w / 720, m_mubanPos.y + win.height - 258 * k);
    // Objective i on the row of slots, which goes on past the four slots at their spacing.
    auto onRow = [this](int i) {
        if (i < kObjectiveSlots) return m_slotPos[i];
        const engine::Vec2 step = m_slotPos[kObjectiveSlots - 1] - m_slotPos[kObjectiveSlots - 2];
        return m_slotPos[kObjectiveSlots - 1] + step * static_cast<float>(i - kObjectiveSlots + 1);
    };
    // The place of objective i of n: their row is centred on the slots, so that fewer objectives
    // than slots leave no empty slot at one end (four fill the slots exactly).
    auto slot = [&](int i, int n) {
        const engine::Vec2 middle = (m_slotPos[0] + m_slotPos[kObjectiveSlots - 1]) * 0.5f;
        const engine::Vec2 used = (onRow(0) + onRow(n - 1)) * 0.5f;
        return onRow(i) + (middle - used) + m_panelPos;
    };
    auto warnIfCrowded = [this](std::size_t count) {
        if (count > static_cast<std::size_t>(kObjectiveSlots))
            engine::Log::warning(
                "%s: %zu objectives, the HUD has %d slots; the others are placed beside them",
                CookLevelData::levelPath(m_level).c_str(), count, kObjectiveSlots);
    };

    // A score level has no icons; its box shows the score to reach.
    if (m_targetType == kScoreObjective) {
        // A tutorial points at the goal the box shows, with a margin for the soft edge of its hole.
        const engine::Rect goal = showScoreGoal();
        const float margin = 12 * w / 720;
        tutorial->setTargetAreaRect(engine::Rect(goal.origin.x - margin, goal.origin.y - margin,
                                                 goal.size.width + 2 * margin,
                                                 goal.size.height + 2 * margin));
        return;
    }

    // A collect level: a piece icon for each kind to collect.
    if (m_targetType == kCollectObjective) {
        warnIfCrowded(data->objTargets.size());
        for (const targetNum& objective : data->objTargets) {
            CookGameObj* icon = objectiveIcon<CookGameObj>(objective, true);
            icon->setScale(0.8f);
            m_targetPanel->addChild(icon);
            icon->settargetNum(objective.count);
            m_objIcons.push_back(icon);
        }
        const int n = static_cast<int>(m_objIcons.size());
        for (int i = 0; i < n; ++i) {
            m_objIcons[i]->setPosition(n == 1 ? single : slot(i, n));
            m_objIcons[i]->setScale(0.7f);
        }
        if (n > 0) {
            CookGameObj* first = m_objIcons[0];
            const engine::Size size = first->getContentSize();
            tutorial->setTargetAreaRect(engine::Rect(first->getPositionX() - size.width / 2,
                                                     first->getPositionY() - size.height / 2,
                                                     n * 100 * w / 720, 100 * w / 720));
        }
        return;
    }

    // A clear level: a cell icon for each kind of cell to clear.
    if (m_targetType == kClearObjective) {
        warnIfCrowded(data->gridTargets.size());
        for (const targetNum& objective : data->gridTargets) {
            CookGrid* icon = objectiveIcon<CookGrid>(objective, true);
            icon->setScale(0.8f);
            m_targetPanel->addChild(icon);
            icon->settargetNum(objective.count);
            m_gridIcons.push_back(icon);
        }
        const int n = static_cast<int>(m_gridIcons.size());
        for (int i = 0; i < n; ++i) {
            if (n == 1) {
                m_gridIcons[i]->setPosition(m_mubanPos + m_panelPos);
            } else {
                m_gridIcons[i]->setPosition(slot(i, n));
                m_gridIcons[i]->setScale(0.65f);
            }
        }
        if (n > 0) {
            CookGrid* first = m_gridIcons[0];
            const engine::Size size = first->getContentSize();
            tutorial->setTargetAreaRect(engine::Rect(first->getPositionX() - size.width / 2,
                                                     first->getPositionY() - size.height / 2, 80 * w / 720,
                                                     80 * w / 720));
        }
    }
}

engine::Rect CookGameLayer::showScoreGoal() {
    // As the objectives intro shows it: the score picture, and the number under it.
    const engine::Vec2 box = m_mubanPos + m_panelPos;
    engine::Sprite* caption = engine::Sprite::create(kIntroScoreImage);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setScale(kScoreGoalCaptionScale);
    caption->setPosition(box + engine::Vec2(0, kScoreGoalCaptionLift));
    m_targetPanel->addChild(caption);
    m_scoreGoalLabel = atlasLabel(kGoalFont, 54, 80, std::to_string(m_target));
    m_scoreGoalLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_scoreGoalLabel->setScale(kScoreGoalNumberScale);
    m_scoreGoalLabel->setPosition(box - engine::Vec2(0, kScoreGoalNumberDrop));
    m_targetPanel->addChild(m_scoreGoalLabel);
    // The panel covers the screen from its origin: its space is the screen's.
    return caption->getBoundingBox().unionWithRect(m_scoreGoalLabel->getBoundingBox());
}

// --- the objectives intro ---

void CookGameLayer::showTarget() {
    const engine::Size win = visibleSize();
    CookLevelData* data = CookLevelData::getInstance();

    // The panel with its title, and the holder of what the level asks for.
    m_introPanel = engine::Sprite::create(kIntroPanelImage);
    const engine::Size panel = m_introPanel->getContentSize();
    m_introPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_introPanel->setPosition(win.width * 0.5f, win.height * 0.65f + panel.height * 0.5f);
    engine::Sprite* title = engine::Sprite::create(kIntroTitleImage);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(panel.width * 0.5f, panel.height * 0.8f);
    m_introPanel->addChild(title);
    engine::Node* content = engine::Node::create();
    content->setContentSize(engine::Size(panel.width, panel.height * 0.75f));
    content->setPosition(0, 0);
    m_introPanel->addChild(content, 0, kTagIntroContent);
    const engine::Size area = content->getContentSize();

    // A score level: the score to reach.
    if (m_targetType == kScoreObjective) {
        engine::Sprite* score = engine::Sprite::create(kIntroScoreImage);
        const engine::Size size = score->getContentSize();
        score->setPosition(area.width * 0.5f - size.width * 0.5f, area.height * 0.7f);
        content->addChild(score, 22);
        engine::LabelAtlas* number = atlasLabel(kGoalFont, 54, 80, std::to_string(m_target));
        number->setAnchorPoint(engine::Vec2(0, 0.5f));
        number->setScale(0.8f);
        number->setPosition(score->getPositionX() + size.width * 0.5f + 10, score->getPositionY() + 10);
        number->setScaleX(0);
        number->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.7), engine::ScaleTo::create(0.2, 1.0f, number->getScaleY())}));
        content->addChild(number, 22);
    }

    // A collect or clear level: its icons in a row, popping in one after another.
    std::vector<engine::Node*> items;
    std::vector<bool> cells;
    if (m_targetType == kCollectObjective) {
        for (const targetNum& objective : data->objTargets) {
            items.push_back(objectiveIcon<CookGameObj>(objective, false));
            cells.push_back(false);
        }
    } else if (m_targetType == kClearObjective) {
        for (const targetNum& objective : data->gridTargets) {
            items.push_back(objectiveIcon<CookGrid>(objective, false));
            cells.push_back(true);
        }
    }
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        engine::Node* item = items[i];
        const float x = static_cast<float>(static_cast<int>(area.width * 0.5f - 60 * (n - 1))) + 120 * i;
        float y = area.height - item->getContentSize().height * 0.5f;
        if (cells[i]) y -= 10;
        item->setPosition(x, y);
        item->setScale(0);
        item->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.2 * i + 0.6), engine::ScaleTo::create(0.2, 0.7f)}));
        content->addChild(item);
    }

    // Down into view, a pause, then off to the left; then play starts.
    m_introPanel->setVisible(false);
    addChild(m_introPanel, 0, kTagIntro);
    m_introPanel->runAction(engine::Sequence::create({
        engine::Show::create(),
        engine::MoveBy::create(0.6, engine::Vec2(0, -300)),
        engine::CallFunc::create([this] { playTargetMusic(); }),
        engine::DelayTime::create(1.2),
        engine::MoveBy::create(0.1, engine::Vec2(30, 0)),
        engine::MoveBy::create(0.3, engine::Vec2(-800, 0)),
        engine::CallFunc::create([this] {
            // Pieces shown in the intro give their bodies back to the pool.
            if (engine::Node* items = m_introPanel->getChildByTag(kTagIntroContent))
                for (engine::Node* item : std::vector<engine::Node*>(items->getChildren()))
                    if (auto* piece = dynamic_cast<CookGameObj*>(item)) piece->RemoveGameObj();
            m_introPanel->removeAllChildren();
            m_introPanel->removeFromParent();
            m_introPanel = nullptr;
            musicTarget(0);
            if (m_gameScene) m_gameScene->gameStart();
        }),
    }));
}

bool CookGameLayer::isIntroShowing() const {
    return getChildByTag(kTagIntro) != nullptr;
}

void CookGameLayer::playTargetMusic() {
    sound()->effectSound("showTarget");
}

void CookGameLayer::musicTarget(float) {
    sound()->effectSound("showTargetClose");
}

void CookGameLayer::onPauseButton() {
    if (!CookTutorialManager::getInstance()->isTutorialEnd()) return;
    if (CookUserData::sharedUserData()->getisGameCompleted()) return;
    if (isIntroShowing()) return;
    if (m_gameScene) m_gameScene->onPause();
}

// --- counting objectives ---

engine::Vec2 CookGameLayer::iconWorldPosition(engine::Node* icon) const {
    return icon->getPosition() * m_targetPanel->getScale() + m_targetPanel->getPosition();
}

namespace {

// One arrival at an objective icon: the count goes down, the tick shows when it reaches 0.
template <typename Icon>
void arrive(Icon* icon) {
    engine::Node* count = icon->getChildByTag(CookGameLayer::kTagIconCount);
    if (!count) return;
    icon->settargetNowNum(icon->gettargetNowNum() + 1);
    const int left = icon->gettargetNum() - icon->gettargetNowNum();
    if (left > 0) {
        setLabel(count, std::to_string(left));
        sound()->effectSound("collect");
    } else if (left == 0) {
        if (engine::Node* tick = icon->getChildByTag(CookGameLayer::kTagIconTick)) tick->setVisible(true);
        count->setVisible(false);
        sound()->effectSound("complete");
    }
}

// What a flight leaves behind when it lands, and how its icon beats: a piece gives its body back to
// the pool, a cell is simply taken off.
void land(CookGameObj* flying) {
    flying->RemoveGameObj();
}
void land(CookGrid* flying) {
    flying->removeFromParent();
}
constexpr float kPieceBeat[2] = {0.9f, 0.7f};
constexpr float kCellBeat[2] = {0.85f, 0.65f};
const float* beatOf(CookGameObj*) {
    return kPieceBeat;
}
const float* beatOf(CookGrid*) {
    return kCellBeat;
}

}  // namespace

template <typename Icon>
void CookGameLayer::flyToIcon(Icon* flying, engine::Vec2 start, Icon* icon, double delay) {
    const engine::Size win = visibleSize();
    const engine::Vec2 end = iconWorldPosition(icon);
    flying->setPosition(start);
    addChild(flying);
    // Down under the start first, then up into the icon.
    const float across = start.x < end.x ? 0.75f : 0.25f;
    engine::BezierConfig path{start, engine::Vec2(start.x + (end.x - start.x) * across, start.y - 400), end};
    const double duration = distance(engine::Vec2(start.x, start.y - 400), end) / (win.height / 1.2) + delay;
    engine::Action* move = engine::Sequence::create(
        {engine::EaseSineOut::create(engine::BezierTo::create(duration, path)),
         engine::CallFunc::create([this, flying, icon] { collectArrived(flying, icon); })});
    move->setTag(kTagFlight);
    flying->runAction(move);
}

template <typename Icon>
void CookGameLayer::collectArrived(Icon* flying, Icon* icon) {
    icon->stopAllActions();
    const float* beat = beatOf(icon);
    engine::Action* pulse = engine::Sequence::create(
        {engine::ScaleTo::create(0.1, beat[0]), engine::ScaleTo::create(0.1, beat[1])});
    pulse->setTag(kTagIconPulse);
    icon->runAction(pulse);
    arrive(icon);
    land(flying);
}

void CookGameLayer::RemoveObj(CookGameObj* piece) {
    if (!piece) return;
    showScore(piece);
    if (m_targetType != kCollectObjective) return;
    for (CookGameObj* icon : m_objIcons) {
        if (icon->getKind().key != piece->getKind().key) continue;
        // Arrivals, not flights counted: more can be counted than the objective asks for.
        if (icon->gettargetNum() - icon->gettargetNowNum() < 0) continue;
        // Pieces of one chain arrive one after another, 0.2 s apart.
        const engine::Vec2 start = piece->getPosition();
        const bool rightwards = start.x < iconWorldPosition(icon).x;
        const double delay = rightwards && piece->getRemoveNumType() != 0
                                 ? (piece->getRemoveCount() - piece->getRemoveNum()) * 0.2
                                 : piece->getRemoveNum() * 0.2;
        CookGameObj* flying = CookGameObj::create(0, 0, icon->getKind().key, false);
        flying->setScale(piece->getScale());
        flyToIcon(flying, start, icon, delay);
        icon->settargetNowNum2(icon->gettargetNowNum2() + 1);
    }
}

void CookGameLayer::RemoveGrid(CookGrid* cell) {
    if (!cell || m_targetType != kClearObjective) return;
    for (CookGrid* icon : m_gridIcons) {
        if (icon->getKind().key != cell->getKind().key) continue;
        icon->settargetNowNum2(icon->gettargetNowNum2() + 1);
        CookGrid* flying = CookGrid::create(-1, -1, icon->getKind());
        flying->setScale(cell->getScale());
        flyToIcon(flying, cell->getPosition(), icon, 0);
    }
}

void CookGameLayer::pulse(engine::Node* node, float up, float down, double step) {
    engine::Action* action =
        engine::Sequence::create({engine::ScaleTo::create(step, up), engine::ScaleTo::create(step, down)});
    node->runAction(action);
}

void CookGameLayer::updateFrame() {
    if (!m_mapLayer) return;
    // Most frames no cell objective is met: nothing to look at on the board.
    if (std::none_of(m_gridIcons.begin(), m_gridIcons.end(),
                     [](CookGrid* icon) { return icon->gettargetNowNum2() >= icon->gettargetNum(); }))
        return;
    for (CookGrid* cell : m_mapLayer->getGridMatrix()) {
        if (!cell || cell->getKind().removeTo == "N") continue;
        for (CookGrid* icon : m_gridIcons) {
            if (icon->getKind().key != cell->getKind().key) continue;
            if (icon->gettargetNowNum2() < icon->gettargetNum()) continue;
            if (!cell->getIsRemoveing()) cell->recoverToNormal();
            break;
        }
    }
}

void CookGameLayer::targetComplete() {
    sound()->effectSound("targetComplete");
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    if (!manager->isFileRegistered(kCompleteFile)) manager->addArmatureFileInfo(kCompleteFile);
    MyArmature* light = MyArmature::create("tx_complete");
    if (!light) return;
    const engine::Size win = visibleSize();
    light->setPosition(win.width / 2, win.height / 2);
    addChild(light, 100002);
    light->setMovementListener(
        [](engine::Armature* armature, engine::Armature::MovementEvent event, const std::string&) {
            if (event == engine::Armature::MovementEvent::Complete) armature->removeFromParent();
        });
    if (!MyArmature::playMovement(light, "tx_Complete_light")) light->removeFromParent();
}

// --- limits ---

void CookGameLayer::showLimit() {
    m_limitLabel->setString(std::to_string(getLimitLeft()));
}

void CookGameLayer::GameMove() {
    ++m_movesUsed;
    if (m_levelTpye == kMoveLimit) {
        m_movesLeft = engine::Saturate::subtract(m_movesLeft, 1);
        m_limitLabel->setString(std::to_string(m_movesLeft));
        if (m_movesLeft < 1) {
            m_limitLabel->setString(std::to_string(m_movesLeft));
            m_limitReached = true;
        }
    }
    m_firstMoveDone = 1;
    CookTutorialManager* tutorial = CookTutorialManager::getInstance();
    if (!tutorial->getIsContinueTutorial()) tutorial->setIsContinueTutorial(true);
}

void CookGameLayer::upTime(float) {
    if (!m_firstMoveDone) return;
    m_secondsLeft = engine::Saturate::subtract(m_secondsLeft, 1);
    m_limitLabel->setString(std::to_string(m_secondsLeft));
    if (m_secondsLeft >= 1 && m_secondsLeft <= 10) {
        sound()->effectSound("timeWarning");
        pulse(m_limitLabel, 1.0f, 0.8f, 0.2);
    }
    if (m_secondsLeft <= 0 && m_levelTpye == kTimeLimit) {
        m_limitLabel->setString(std::to_string(m_secondsLeft));
        m_limitReached = true;
        unschedule(kClockKey);
    }
}

void CookGameLayer::addTime() {
    m_secondsLeft = engine::Saturate::add(m_secondsLeft, 2);
    m_limitLabel->setString(std::to_string(m_secondsLeft));
    pulse(m_limitLabel, 1.0f, 0.8f, 0.2);
    sound()->effectSound("addTime");
}

void CookGameLayer::addTimeAnim(engine::Vec2 point) {
    engine::Sprite* bubble = engine::Sprite::create(kTimeBubbleImage);
    bubble->setPosition(point);
    addChild(bubble, 3000);
    if (engine::FileUtils::getInstance().isFileExist(kTimeBubbleParticles)) {
        if (engine::ParticleSystem* particles = engine::ParticleSystem::create(kTimeBubbleParticles)) {
            const engine::Size size = bubble->getContentSize();
            particles->setPosition(size.width / 2, size.height / 2);
            particles->setAutoRemoveOnFinish(true);
            bubble->addChild(particles);
        }
    }
    const double duration = std::min(distance(point, m_limitLabelPos) / 60 * 0.1, 0.8);
    engine::Action* flight = engine::Sequence::create({engine::MoveTo::create(duration, m_limitLabelPos),
                                                       engine::CallFunc::create([this] { addTime(); }),
                                                       engine::RemoveSelf::create()});
    flight->setTag(kTagFlight);
    bubble->runAction(flight);
}

// --- score and stars ---

float CookGameLayer::barPositionFor(int score) const {
    // Differences in 64 bits: star scores are data, and any two ints subtract without wrapping.
    auto difference = [](int a, int b) { return static_cast<float>(static_cast<long long>(a) - b); };
    if (score < m_s1) {
        const float part = static_cast<float>(score) / static_cast<float>(m_s1) * 100.0f;
        return static_cast<float>(part * 0.33);
    }
    if (score < m_s2) {
        const float part = difference(score, m_s1) / difference(m_s2, m_s1) * 100.0f;
        return static_cast<float>(part * 0.333 + 33.3);
    }
    // Star scores that do not rise (s3 at or below s2) would divide by zero or below it: the last
    // stretch then counts as run through, as a score of s3 does.
    if (m_s3 <= m_s2) return static_cast<float>(100.0f * 0.333 + 66.6);
    const float part = difference(score, m_s2) / difference(m_s3, m_s2) * 100.0f;
    return static_cast<float>(part * 0.333 + 66.6);
}

float CookGameLayer::getBarPercentage() const {
    return m_scoreBar ? m_scoreBar->getPercentage() : 0;
}

bool CookGameLayer::isStarLit(int star) const {
    return star >= 1 && star <= 3 && m_starShown[star - 1];
}

void CookGameLayer::showStarAtOnce(int star) {
    m_starShown[star - 1] = true;
    m_starLit[star - 1]->setVisible(true);
}

void CookGameLayer::lightStar(int star, float position, bool secondForm) {
    static const float kWindowBase[3] = {33, 66, 99};
    engine::Sprite* lit = m_starLit[star - 1];
    m_starShown[star - 1] = true;
    lit->setVisible(true);
    const double wait = std::max(0.0, 0.5 - (position - kWindowBase[star - 1]) * 0.01);
    lit->runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::ScaleTo::create(0.2, 0.8f),
         engine::ScaleTo::create(secondForm ? 0.2 : 0.1, 0.6f), engine::ScaleTo::create(0.1, 1.0f)}));
    sound()->effectSound("starLighten");
    m_starNum = star;
}

void CookGameLayer::showScore(CookGameObj* piece) {
    if (piece) addScore(piece->getScore(), piece, false);
}

void CookGameLayer::showScore(int points, CookGameObj* piece) {
    addScore(points, piece, true);
}

void CookGameLayer::addScore(int points, CookGameObj* piece, bool bonus) {
    if (points == 0) return;
    // The points float up from the piece in its colour and fade.
    engine::LabelAtlas* number = atlasLabel(kScoreFont, 30, 48, std::to_string(points));
    number->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (piece) {
        number->setPosition(piece->getPosition());
        number->setColor(piece->getScoreColor());
    }
    number->setScale(0.5f);
    addChild(number, 22, kTagFloatingScore);
    number->runAction(engine::Sequence::create({engine::MoveBy::create(0.4, engine::Vec2(0, 50)),
                                                engine::FadeOut::create(0.3), engine::RemoveSelf::create()}));
    m_score = engine::Saturate::add(m_score, points);
    setLabel(m_scoreLabel, std::to_string(m_score));
    const float p = barPositionFor(m_score);
    m_barPosition = p;
    if (p <= 100) m_scoreBar->setPercentage(static_cast<float>(static_cast<int>(p)));
    // Stars light by windows of the bar; a window whose star is lit already does nothing. On the
    // board, stars skipped over stay unlit; the bonus shows them at once.
    if (p >= 19 && p <= 27) {
        if (!m_starShown[0]) lightStar(1, p, bonus);
    } else if (p >= 34 && p <= 54) {
        if (!m_starShown[1]) {
            if (bonus && !m_starShown[0]) showStarAtOnce(1);
            lightStar(2, p, bonus);
        }
    } else if (p >= 80) {
        if (!m_starShown[2]) {
            if (bonus) {
                if (!m_starShown[0]) showStarAtOnce(1);
                if (!m_starShown[1]) showStarAtOnce(2);
                m_scoreBar->setPercentage(100);
            }
            lightStar(3, p, bonus);
        }
    }
}

// --- the periodic check and the endings ---

bool CookGameLayer::isMove() const {
    if (!m_mapLayer) return false;
    for (CookGameObj* piece : m_mapLayer->getObjMatrix()) {
        if (!piece) continue;
        if (piece->getIsRemoveing() || piece->getActionByTag(CookActionTags::kBusy)) return true;
        if (piece->getIsMoveing() || piece->getActionByTag(CookActionTags::kMove)) return true;
    }
    for (CookGrid* cell : m_mapLayer->getGridMatrix())
        if (cell && (cell->getIsRemoveing() || cell->getActionByTag(CookActionTags::kBusy))) return true;
    for (CookGameSubjoin* overlay : m_mapLayer->getSubjoinMatrix())
        if (overlay && (overlay->getIsRemoveing() || overlay->getActionByTag(CookActionTags::kBusy)))
            return true;
    return false;
}

bool CookGameLayer::isTargetMet() const {
    switch (m_targetType) {
        case kScoreObjective:
            return m_score >= m_target;
        case kCollectObjective:
            return std::all_of(m_objIcons.begin(), m_objIcons.end(), [](CookGameObj* icon) {
                return icon->gettargetNowNum2() >= icon->gettargetNum();
            });
        case kClearObjective:
            return std::all_of(m_gridIcons.begin(), m_gridIcons.end(), [](CookGrid* icon) {
                return icon->gettargetNowNum2() >= icon->gettargetNum();
            });
        default:
            return false;
    }
}

void CookGameLayer::CheckGameState(float) {
    const char* stuck = stuckForGood();
    if (isMove() && !stuck) return;
    showLimit();
    if (isTargetMet() && !isMove()) {
        Completed();
        return;
    }
    if (stuck && !m_stuck) {
        m_stuck = true;
        engine::Log::warning("%s: %s; the level ends", CookLevelData::levelPath(m_level).c_str(), stuck);
        // A lesson cannot go on either (its move can never be made): it goes, so that the lose
        // screen is what the player sees and touches.
        CookTutorialManager* tutorial = CookTutorialManager::getInstance();
        if (!tutorial->isTutorialEnd()) {
            m_gameScene->removeChildByTag(CookGameScene::kTagTutorial);
            tutorial->removeFinger();
            tutorial->resetTutorialSetting();
            tutorial->endTutorial();
        }
    }
    if (m_limitReached || m_stuck) {
        unschedule(kCheckKey);
        GameLose();
    }
}

const char* CookGameLayer::stuckForGood() const {
    // Not before play has begun: the lose screen must not come up under the intro.
    if (!m_gameScene || !m_gameScene->isStarted()) return nullptr;
    // Data that gives no moves or seconds: the scene takes no touch, so the limit never counts down.
    if (m_levelTpye == kMoveLimit   ? m_movesLeft < 1 && m_movesUsed == 0
        : m_levelTpye == kTimeLimit ? m_secondsLeft < 1 && !m_firstMoveDone
                                    : true)
        return "the level gives no moves or seconds to play";
    if (m_mapLayer && m_mapLayer->isStuckForGood())
        return "the board can never give the player a move again (no arrangement of its pieces has one, or "
               "it keeps lining up by itself)";
    return nullptr;
}

void CookGameLayer::Completed() {
    if (m_completed) return;
    m_completed = true;
    m_limitAtCompletion = getLimitLeft();
    // Completed: the counter shows what is left, and the touch in progress is forgotten.
    CookUserData::sharedUserData()->setisGameCompleted(true);
    showLimit();
    if (m_mapLayer && m_mapLayer->getRemoveLogic()) {
        m_mapLayer->getRemoveLogic()->setFirstObj(nullptr);
        m_mapLayer->getRemoveLogic()->setSecondObj(nullptr);
    }
    // No more checks and no more clock.
    unschedule(kCheckKey);
    unschedule(kClockKey);
    // The effect, and no more touches for the board.
    targetComplete();
    if (m_gameScene) m_gameScene->setTouchEnabled(false);
    // The bonus pays out what is left of the limit.
    scheduleOnce([this](float) { ShowShock(); }, 2.5f, kShockKey);
}

void CookGameLayer::freezeLevel() {
    if (m_gameScene) m_gameScene->handCellsToPool();
    pause();
    if (m_gameScene) m_gameScene->pause();
    if (m_mapLayer && m_mapLayer->getRemoveLogic()) m_mapLayer->getRemoveLogic()->pause();
}

void CookGameLayer::resumeLevel() {
    if (m_gameScene) m_gameScene->resume();
    resume();
    if (m_mapLayer && m_mapLayer->getRemoveLogic()) m_mapLayer->getRemoveLogic()->resume();
}

void CookGameLayer::GameWin() {
    // Specials left go off one by one, and the board settles, before the win counts.
    bool special = false;
    if (m_mapLayer)
        for (CookGameObj* piece : m_mapLayer->getObjMatrix())
            if (piece && piece->getObjSkillType() != SkillNone) special = true;
    if (special || isMove()) {
        RemoveExistingSkill();
        scheduleOnce([this](float) { GameWin(); }, 0.5f, kWinKey);
        return;
    }
    // Everything stands still while the win screen is up.
    freezeLevel();
    // The win is stored.
    CookUserData* user = CookUserData::sharedUserData();
    user->setisGameFinished(true);
    user->EndGameState(1);
    user->SetLevelScore(m_level, m_score);
    user->SetLevelStarNum(m_level, m_starNum);
    user->SetUnlockLevel(m_level);
    MobClickCpp::setUserLevel(m_level);
    m_outcome = Outcome::Won;
    // The win screen, or first the rating prompt from its threshold on.
    if (m_level < store().getIntegerForKey(CookKeys::kHaveRateLevel, CookKeys::kHaveRateLevelDefault) ||
        store().getBoolForKey(CookKeys::kHaveRate, false)) {
        toWinlayer();
    } else {
        store().setBoolForKey(CookKeys::kIsFuhuo, false);
        CookFiveStarLayer::show(m_gameScene);
    }
}

void CookGameLayer::toWinlayer() {
    OpJni::onEvent("win_level", "level_id", m_level);
    CookWinLayer::show(m_gameScene);
}

void CookGameLayer::GameLose() {
    // The first call always waits 0.5 s; later ones wait for a still board (a board stuck for good
    // may never be still).
    if ((isMove() && !m_stuck) || !m_loseDelayDone) {
        m_loseDelayDone = true;
        scheduleOnce([this](float) { GameLose(); }, 0.5f, kLoseKey);
        return;
    }
    showLimit();
    // A last move that meets the objectives wins.
    if (isTargetMet() && !isMove()) {
        Completed();
        return;
    }
    // The loss is stored; the lose count stops at 9.
    CookUserData* user = CookUserData::sharedUserData();
    user->setisGameFinished(true);
    user->EndGameState(2);
    user->SetLevelScore(m_level, m_score);
    OpJni::onEvent("fail_level", "level_id", m_level);
    const int losses = user->getLevelLoseTimes(m_level);
    if (losses <= 8) user->setLevelLoseTimes(m_level, losses + 1);
    m_outcome = Outcome::Lost;
    // Everything stands still, and the screens of a loss follow.
    freezeLevel();
    openLoseScreens();
}

void CookGameLayer::openLoseScreens() {
    // A continue cannot help a level that can never be played on.
    if (m_stuck || CookUserData::sharedUserData()->GetContinuesUsed() > 0) {
        CookLoseLayer::show(m_gameScene);
        return;
    }
    const bool rated = store().getBoolForKey(CookKeys::kHaveRate, false);
    const bool video = OpJni::callIsVideoReady();
    const double u = uniform();
    if (!rated && m_level > 3) {
        if (video && static_cast<int>(u * 100) <= 89) {
            CookResurrection::show(m_gameScene);
        } else {
            store().setBoolForKey(CookKeys::kIsFuhuo, true);
            CookFiveStarLayer::show(m_gameScene);
        }
        return;
    }
    CookResurrection::show(m_gameScene);
}

void CookGameLayer::addmoves(int moves) {
    m_movesLeft = engine::Saturate::add(m_movesLeft, moves);
    m_limitLabel->setString(std::to_string(m_movesLeft));
    pulse(m_limitLabel, 1.0f, 0.8f, 0.2);
    schedule([this](float dt) { CheckGameState(dt); }, 0.5f, kCheckKey);
    CookUserData* user = CookUserData::sharedUserData();
    user->EndGameState(1);
    user->setisGameFinished(false);
    user->setisGameCompleted(false);
    m_limitReached = false;
    m_outcome = Outcome::Playing;
    resumeLevel();
}

void CookGameLayer::addTime1(int seconds) {
    m_secondsLeft = engine::Saturate::add(m_secondsLeft, seconds);
    m_limitLabel->setString(std::to_string(m_secondsLeft));
    pulse(m_limitLabel, 1.0f, 0.8f, 0.2);
    sound()->effectSound("addTime");
    schedule([this](float dt) { upTime(dt); }, 1.0f, kClockKey);
    schedule([this](float dt) { CheckGameState(dt); }, 0.5f, kCheckKey);
    CookUserData* user = CookUserData::sharedUserData();
    user->EndGameState(1);
    user->setisGameFinished(false);
    user->setisGameCompleted(false);
    m_limitReached = false;
    m_outcome = Outcome::Playing;
    resumeLevel();
    store().setBoolForKey(CookKeys::kCanWatchVideo, true);
}

void CookGameLayer::GameResurrection() {
    sound()->effectSound("btnClick");
    OpJni::hiddenIcon();
    CookLevelData* data = CookLevelData::getInstance();
    m_levelTpye = data->levelTpye;
    m_levelCondition = data->levelCondition;
    m_targetType = data->targetType;
    m_target = data->target;
    if (m_levelTpye == kMoveLimit)
        addmoves(3);
    else
        addTime1(5);
    store().setBoolForKey(CookKeys::kCanWatchVideo, true);
}

void CookGameLayer::refreshGold() {
    if (!m_gameScene) return;
    if (auto* offer =
            dynamic_cast<CookResurrection*>(m_gameScene->getChildByTag(CookGameScene::kTagContinue)))
        offer->refreshGold();
    if (auto* buy = dynamic_cast<CookBuyToolLayer*>(m_gameScene->getChildByTag(CookGameScene::kTagBuyProp)))
        buy->refreshGold();
}

// --- the end-of-level bonus ---

bool CookGameLayer::isPlainForBonus(CookGameObj* piece) const {
    return piece && piece->getKind().canRemove == "Y" && piece->getKind().makesSpecial == "Y" &&
           piece->getObjSkillType() == SkillNone;
}

void CookGameLayer::ShowShock() {
    // A pass waits for a still board.
    if (isMove()) {
        scheduleOnce([this](float) { ShowShock(); }, 0.8f, kShockKey);
        return;
    }
    // The meteors leave from the counter, at the top of the HUD.
    const float panelHeight =
        m_hudPanel ? m_hudPanel->getContentSize().height * m_hudPanel->getScaleY() : kPanelHeightFallback;
    const engine::Vec2 start(m_limitLabel->getPositionX(), m_panelPos.y + panelHeight - 40);
    // A move level pays every move left; its next pass finds none and records the win.
    if (m_levelTpye == kMoveLimit) {
        if (m_movesLeft > 0) {
            GameOverAddSkill(start, m_movesLeft, kMoveLimit);
            m_movesLeft = 0;
            scheduleOnce([this](float) { ShowShock(); }, static_cast<float>(m_bonusPending * 0.2 + 3),
                         kShockKey);
        } else {
            m_limitLabel->setString("0");
            GameWin();
        }
        return;
    }
    // A time level pays one meteor per three seconds left.
    if (m_secondsLeft <= 2) {
        m_secondsLeft = 0;
        m_limitLabel->setString("0");
        GameWin();
        return;
    }
    GameOverAddSkill(start, m_secondsLeft / 3, kTimeLimit);
    m_secondsLeft = 0;
    scheduleOnce([this](float) { ShowShock(); }, static_cast<float>(m_bonusPending * 0.2 + 2), kShockKey);
}

void CookGameLayer::GameOverAddSkill(engine::Vec2 start, int count, int kind) {
    // Every plain piece may be hit.
    m_bonusCandidates.clear();
    if (m_mapLayer)
        for (CookGameObj* piece : m_mapLayer->getObjMatrix())
            if (isPlainForBonus(piece)) m_bonusCandidates.push_back(piece);
    const int n = static_cast<int>(m_bonusCandidates.size());
    const int c = std::min(count, n);
    m_bonusKind = kind;
    m_bonusCount = c;
    m_bonusPending = c;
    // Each meteor leaves a fifth of the flights before it after the first.
    double acc = 0;
    for (int i = 0; i < c; ++i) {
        CookGameObj* target = createShock();
        if (!target) continue;
        engine::Node* meteor = CookMeteor::create(start, CookMeteor::kBonusFlight);
        addChild(meteor, kZMeteor);
        const engine::Vec2 p = target->getPosition();
        const double d = distance(start, p) / kMeteorSpeed;
        // The target is kept until its meteor lands, even if the board lets it go meanwhile.
        engine::Retained keep(target);
        meteor->runAction(engine::Sequence::create({
            engine::DelayTime::create(acc / 5),
            CookMeteor::path(d * 0.8, start, p),
            engine::CallFunc::create([this, i] { upConditionNum(i); }),
            engine::CallFunc::create(
                [this, meteor, target, keep] { GameOverAddSkillMoveEnd(meteor, target); }),
        }));
        acc += d;
    }
    // The specials go off once the meteors are in the air.
    scheduleOnce([this](float) { RemoveExistingSkill(); }, static_cast<float>(c * 0.2 + 0.6),
                 kBonusFiringKey);
}

CookGameObj* CookGameLayer::createShock() {
    const int n = static_cast<int>(m_bonusCandidates.size());
    if (n == 0) return nullptr;
    auto usable = [](CookGameObj* piece) {
        return piece && piece->getKind().canRemove == "Y" && piece->getObjSkillType() == SkillNone;
    };
    // The draw below only ends on a usable entry: without one it would never end.
    if (std::none_of(m_bonusCandidates.begin(), m_bonusCandidates.end(), usable)) return nullptr;
    for (;;) {
        // Rounded toward zero from u × n − 1: index 0 comes twice as often, the last entry only alone.
        const int index = static_cast<int>(uniform() * n - 1);
        CookGameObj* piece = m_bonusCandidates[index];
        if (!usable(piece)) continue;
        m_bonusCandidates.erase(m_bonusCandidates.begin() + index);
        return piece;
    }
}

void CookGameLayer::musicShock() {
    sound()->effectSound("shock");
}

void CookGameLayer::upConditionNum(int index) {
    musicShock();
    const int r = m_bonusCount - index;
    const int shown = engine::Saturate::toInt(m_bonusKind == kMoveLimit ? r - 1LL + m_movesLeft
                                                                        : 5LL * r - 5 + m_secondsLeft);
    m_limitLabel->setString(std::to_string(shown));
    m_limitLabel->stopAllActions();
    pulse(m_limitLabel, 1.0f, 0.8f, 0.1);
}

void CookGameLayer::GameOverAddSkillMoveEnd(engine::Node* meteor, CookGameObj* piece) {
    if (!piece->getIsRemoveing()) {
        const SkillType stripe = static_cast<int>(uniform() * 1000) <= 499 ? SkillH : SkillV;
        // A target whose removal ended while its meteor flew has given its body back to the pool,
        // where another piece may have it now: a stripe shown on it would replace that piece's
        // removal animation, and the board would wait for that removal for ever.
        if (!piece->getIsRmoved()) piece->ChangeObjSkillType(stripe);
    }
    showScore(300, piece);
    meteor->removeFromParent();
    --m_bonusPending;
}

void CookGameLayer::RemoveExistingSkill() {
    if (isScheduled(kFiringKey)) return;
    schedule([this](float dt) { AutoRemoveExistingSkill(dt); }, 1.0f, kFiringKey);
}

bool CookGameLayer::isAutoFiringArmed() const {
    return isScheduled(kFiringKey);
}

void CookGameLayer::AutoRemoveExistingSkill(float) {
    if (m_bonusPending > 0) return;
    unschedule(kFiringKey);
    if (!m_mapLayer) return;
    CookRemoveLogic* logic = m_mapLayer->getRemoveLogic();
    for (CookGameObj* piece : m_mapLayer->getObjMatrix()) {
        if (!piece || piece->getIsRemoveing() || piece->getObjSkillType() == SkillNone) continue;
        const int row = piece->getRow();
        const int col = piece->getCol();
        switch (piece->getObjSkillType()) {
            case SkillH:
                logic->ExplodeObjH(row, col);
                return;
            case SkillV:
                logic->ExplodeObjV(row, col);
                return;
            case SkillX:
                logic->ExplodeObjX(row, col);
                return;
            case SkillCaiqiu: {
                m_bonusCandidates.clear();
                for (CookGameObj* other : m_mapLayer->getObjMatrix())
                    if (other && other->getKind().canRemove == "Y" && other->getObjSkillType() == SkillNone)
                        m_bonusCandidates.push_back(other);
                logic->removeHomochromy(createShock(), piece);
                return;
            }
            default:
                // Crosses and bombs are passed by.
                break;
        }
    }
}

void CookGameLayer::onExit() {
    engine::Layer::onExit();
    m_objIcons.clear();
    for (CookGrid* icon : m_gridIcons) icon->removeFromParent();
    m_gridIcons.clear();
}

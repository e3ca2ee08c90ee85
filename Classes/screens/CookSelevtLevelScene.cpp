#include "Classes/screens/CookSelevtLevelScene.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "Classes/app/CookCalendar.h"
#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookStringUtil.h"
#include "Classes/screens/CookDialogLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookLevelMenu.h"
#include "Classes/screens/CookRewardLayer.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "Classes/screens/CooklevelRewardLayer.h"
#include "Classes/screens/CooklibaoLayer.h"
#include "Classes/screens/CookmajorScene.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"

namespace {

namespace Layout = CookLayouts::Level;

// More levels than this are not listed (a list of thousands of buttons would crawl).
constexpr int kMaxListedLevels = 999;
// The sign-ins remembered, so that a clock put back cannot pay one of them again.
constexpr std::size_t kSignHistoryLength = 64;
// A clock that reads at most this many days before the last sign-in keeps the button locked until
// that day has passed; further back, the clock had been set ahead and was put right, and the
// button is not locked for as long as it was wrong.
constexpr long long kLockedDaysBack = 7;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::getInstance();
}

CookSoundController* sound() {
    return CookSoundController::shareSoundController();
}

// The levels the list offers: "max_level", 99 when it names none.
int levelsOffered() {
    const std::string text = CookConfigData::SharedConfigData()->getValueByKey("max_level");
    if (text.empty()) return CookSelevtLevelScene::kDefaultLevels;
    const int levels = CookStringUtil::toInt(text);
    if (levels < 1) {
        engine::Log::error("%s: max_level must be a positive whole number, not \"%s\"; %d levels are listed",
                           CookConfigData::kFile, text.c_str(), CookSelevtLevelScene::kDefaultLevels);
        return CookSelevtLevelScene::kDefaultLevels;
    }
    if (levels > kMaxListedLevels) {
        engine::Log::warning("%s: max_level %d: only the first %d levels are listed", CookConfigData::kFile,
                             levels, kMaxListedLevels);
        return kMaxListedLevels;
    }
    return levels;
}

// The day codes of the last sign-ins, oldest first; words that are no number are skipped.
std::vector<int> signHistory() {
    std::vector<int> codes;
    std::istringstream words(store().getStringForKey(CookKeys::kSignHistory, ""));
    for (std::string word; words >> word;) {
        int code = 0;
        const auto read = std::from_chars(word.data(), word.data() + word.size(), code);
        if (read.ec == std::errc() && read.ptr == word.data() + word.size()) codes.push_back(code);
    }
    return codes;
}

void rememberSignIn(int code) {
    std::vector<int> codes = signHistory();
    codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
    codes.push_back(code);
    if (codes.size() > kSignHistoryLength)
        codes.erase(codes.begin(), codes.end() - static_cast<std::ptrdiff_t>(kSignHistoryLength));
    std::string text;
    for (int c : codes) text += (text.empty() ? "" : " ") + std::to_string(c);
    store().setStringForKey(CookKeys::kSignHistory, text);
}

// Where the list opens: the row of the level to play next in view, or the top of the list for a
// new player (offsets are the container's y in the view, 0 showing its bottom).
float initialOffset(int levels, int unlocked, int current) {
    int n = unlocked;
    if (current != 0 && unlocked - current > 2) n = current + 2;
    int b = 2;
    if (n > 5 && unlocked > 5)
        b = 1;
    else if (n <= 2 || unlocked <= 2)
        b = 3;
    if ((levels - n + 1) / -3 * CookSelevtLevelScene::kRowHeight >= -659) return 0;
    return static_cast<float>((b + (levels - n - 1) / -3) * CookSelevtLevelScene::kRowHeight);
}

}  // namespace

engine::Scene* CookSelevtLevelScene::scene() {
    CookSelevtLevelScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0, kTag);
    return scene;
}

CookSelevtLevelScene* CookSelevtLevelScene::create() {
    auto* layer = new CookSelevtLevelScene;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CookSelevtLevelScene::init() {
    m_buttons.setBusy(false);
    m_ui = nullptr;
    if (!initBg()) return false;
    setKeypadEnabled(true);
    return true;
}

bool CookSelevtLevelScene::initBg() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    if (engine::Sprite* background = engine::Sprite::create("mainBG/Game.jpg")) {
        background->setPosition(win.width / 2, win.height / 2);
        const engine::Size size = background->getContentSize();
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(win.width / size.width);
            background->setScaleY(win.height / size.height);
        }
        addChild(background);
    }

    m_root = engine::LayoutReader::getInstance()->load(Layout::kFile);
    if (!m_root) {
        engine::Log::error("level selection: cannot load \"%s\"", Layout::kFile);
        return false;
    }
    // The layout is drawn on the 720-point design width, centred across a wider or narrower
    // screen; the list below keeps its place from the bottom, and so do the layout's bars.
    m_root->setPosition(m_root->getPosition() + engine::Vec2((win.width - 720) / 2, 0));
    m_ui = engine::UILayer::create();
    m_ui->setTouchPriority(CookDialogLayer::kTouchPriority);
    m_ui->addWidget(m_root);
    addChild(m_ui, 1);

    auto pressed = [this](engine::Widget* widget) { normalCallback(widget); };
    m_buttons.add(m_ui, Layout::kFile, Layout::kBack.name, Layout::kBack.tag, pressed);
    engine::Widget* freeCoins =
        m_buttons.add(m_ui, Layout::kFile, Layout::kFreeCoins.name, Layout::kFreeCoins.tag, pressed);
    engine::Widget* coins =
        m_buttons.add(m_ui, Layout::kFile, Layout::kCoins.name, Layout::kCoins.tag, pressed);
    if (engine::Widget* sign = widget(Layout::kSign.name)) {
        sign->setTag(Layout::kSign.tag);
        if (IsSign(false)) {
            m_buttons.add(sign, Layout::kSign.tag, pressed, CookLayoutButtons::Style::signIn());
        } else {
            sign->setVisible(false);
            sign->setTouchEnabled(false);
        }
    }
    // Nothing to offer without a video or an offer wall.
    if (!OpJni::callIsVideoReady() && !OpJni::hasOffer()) {
        if (freeCoins) {
            freeCoins->setVisible(false);
            freeCoins->setEnabled(false);
        }
        if (coins) coins->setEnabled(false);
        if (engine::Widget* plus = widget(Layout::kPlus.name)) plus->setVisible(false);
    }
    refreshGoldLable();
    initMenu();
    return true;
}

void CookSelevtLevelScene::initMenu() {
    const int levels = levelsOffered();
    m_levels = levels;
    CookUserData* user = CookUserData::sharedUserData();
    user->setMaxLevel(levels);
    // A save that names more levels won than there are (or fewer than none) opens them all (none).
    const int unlocked = std::clamp(user->GetUnlockLevel(), 0, levels);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    m_container = engine::Node::create();
    m_container->setContentSize(engine::Size(visible.width, static_cast<float>(levels * kRowHeight / 3)));
    for (int level = 1; level <= levels; ++level) {
        const bool open = level <= unlocked + 1 || level % 10 == 0;
        CookLevelMenu* button = CookLevelMenu::create(level, open);
        const float w = button->getContentSize().width;
        const float gap = (visible.width - 3 * w) / 4;
        float x = 3 * gap + 2.5f * w;
        if (level % 3 == 1)
            x = gap + 0.5f * w;
        else if (level % 3 == 2)
            x = 2 * gap + 1.5f * w;
        button->setPosition(x, static_cast<float>((levels - level) / 3 * kRowHeight + kRowHeight / 2));
        m_container->addChild(button, 0, level);
    }

    m_scrollView = engine::ScrollView::create(engine::Size(visible.width, kListHeight), m_container);
    m_scrollView->setContentSize(m_container->getContentSize());
    m_scrollView->setTouchPriority(kListTouchPriority);
    m_scrollView->setBounceable(true);
    // The layout's bars cover both ends of the list's window. Cut at the window instead, the top
    // row's middle stars (which stand above it when the list is at its top) showed only half.
    m_scrollView->setClippingToBounds(false);
    m_scrollView->setPosition(0, kListY);
    addChild(m_scrollView);
    const int current = std::clamp(user->currentLevel, 0, levels);
    m_scrollView->setContentOffset(engine::Vec2(0, initialOffset(levels, unlocked, current)), false);

    if (CookConfigData::isShowGiftLayer)
        scheduleOnce([this](float dt) { showGift(dt); }, 0.2f, "level.showGift");
}

void CookSelevtLevelScene::onEnter() {
    engine::Layer::onEnter();
    sound()->backgroundSound(101, true);
}

engine::Widget* CookSelevtLevelScene::widget(const std::string& name) const {
    engine::Widget* found = m_root ? m_root->findByName(name) : nullptr;
    if (!found) engine::Log::warning("%s: no widget \"%s\"", Layout::kFile, name.c_str());
    return found;
}

engine::Vec2 CookSelevtLevelScene::buttonCenter(const std::string& name) const {
    engine::Widget* button = m_root ? m_root->findByName(name) : nullptr;
    if (!button) return engine::Vec2();
    const engine::Size size = button->getContentSize();
    return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

CookLevelMenu* CookSelevtLevelScene::getLevelButton(int level) const {
    return m_container ? dynamic_cast<CookLevelMenu*>(m_container->getChildByTag(level)) : nullptr;
}

void CookSelevtLevelScene::refreshGoldLable() {
    auto* label = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kCoinLabel.name));
    if (label) label->setStringValue(std::to_string(CookUserData::sharedUserData()->GetCoins()));
}

bool CookSelevtLevelScene::IsSign(bool write) {
    const int today = CookCalendar::todayCode();
    const int last = store().getIntegerForKey(CookKeys::kSignDays, 0);
    bool open = today > last;
    if (!open && today < last) {
        // The clock reads a day before the last sign-in: it was put back, or had been set ahead.
        const std::optional<long long> back = CookCalendar::daysBetween(today, last);
        open = !back || *back > kLockedDaysBack;
    }
    if (open) {
        const std::vector<int> signedDays = signHistory();
        open = std::find(signedDays.begin(), signedDays.end(), today) == signedDays.end();
    }
    if (write) {
        store().setIntegerForKey(CookKeys::kSignDays, today);
        rememberSignIn(today);
        store().flush();
    }
    return open;
}

void CookSelevtLevelScene::getCoinsBySign() {
    sound()->effectSound("btnClick");
    // The day may have been signed meanwhile (the clock moved while the screen was up): no coins.
    if (IsSign(true)) {
        OpJni::_coinsReward = kSignInCoins;
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->addChild(CookRewardLayer::create(), CookRewardLayer::kZOrder);
    }
    if (engine::Widget* sign = widget(Layout::kSign.name)) {
        sign->setVisible(false);
        sign->setTouchEnabled(false);
    }
}

void CookSelevtLevelScene::showGift(float) {
    showGiftOf(CookUserData::sharedUserData()->currentLevel);
}

bool CookSelevtLevelScene::isBoxUp() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && (running->getChildByTag(CooklevelRewardLayer::kTag) ||
                       running->getChildByTag(CooklibaoLayer::kTag));
}

void CookSelevtLevelScene::showGiftOf(int level) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // One box at a time: a second one would pay its reward again. Level 0 (the main menu's) has none.
    if (!running || level < 1 || isBoxUp()) return;
    if (CooklevelRewardLayer::isDue(level)) {
        if (CooklevelRewardLayer* reward = CooklevelRewardLayer::create())
            running->addChild(reward, kZBoxes, CooklevelRewardLayer::kTag);
        return;
    }
    CooklibaoLayer::show();
}

void CookSelevtLevelScene::normalCallback(engine::Widget* widget) {
    switch (widget->getTag()) {
        case Layout::kSign.tag:
            getCoinsBySign();
            break;
        case Layout::kBack.tag:
            backToMainScene();
            break;
        case Layout::kFreeCoins.tag:
            menuToVideo();
            break;
        default:
            break;
    }
}

void CookSelevtLevelScene::menuToVideo() {
    sound()->effectSound("btnClick");
    CookVideoAndOffer::show(CookVideoAndOffer::kTagInMenus);
}

void CookSelevtLevelScene::backToMainScene() {
    engine::Director* director = engine::Director::getInstance();
    // Once only: the back key and the back button may both ask within the fade.
    if (director->getNextScene()) return;
    sound()->effectSound("btnClick");
    // The box this visit was to open (the back key during the level reward, or before the box
    // came up) is not owed to the next visit, whose current level is the main menu's none.
    CookConfigData::isShowGiftLayer = false;
    engine::Retained keep(this);
    removeFromParent();
    if (engine::Scene* menu = CookmajorScene::scene(0)) director->replaceScene(menu, 0.1f);
}

void CookSelevtLevelScene::keyBackClicked() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || !getParent()) return;
    if (auto* offer =
            dynamic_cast<CookVideoAndOffer*>(running->getChildByTag(CookVideoAndOffer::kTagInMenus))) {
        offer->removecallBack();
        return;
    }
    if (auto* box = dynamic_cast<CooklibaoLayer*>(running->getChildByTag(CooklibaoLayer::kTag))) {
        box->closegiftbox();
        return;
    }
    backToMainScene();
}
